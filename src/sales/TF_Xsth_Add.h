/*
 * Declares the returns picker, which adds no overrides to TDocumentPicker.
 */
#pragma once
#include "documentwindow/DocumentPicker.h"

class TF_Xsth_Add : public TDocumentPicker {
    Q_OBJECT
public:
    explicit TF_Xsth_Add(QWidget* parent = nullptr);
};

extern TF_Xsth_Add* F_Xsth_Add;
