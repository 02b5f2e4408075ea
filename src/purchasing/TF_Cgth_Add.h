/*
 * Declares the return's goods picker, whose behaviour comes from its base class.
 */
#pragma once
#include "documentwindow/DocumentPicker.h"

class TF_Cgth_Add : public TDocumentPicker {
    Q_OBJECT
public:
    explicit TF_Cgth_Add(QWidget* parent = nullptr);
};

extern TF_Cgth_Add* F_Cgth_Add;
