/*
 * Declares the receipt's goods picker, whose behaviour comes from its base class.
 */
#pragma once
#include "documentwindow/DocumentPicker.h"

class TF_Cgjh_Add : public TDocumentPicker {
    Q_OBJECT
public:
    explicit TF_Cgjh_Add(QWidget* parent = nullptr);
};

extern TF_Cgjh_Add* F_Cgjh_Add;
