/*
 * Declares the receipt's check dialog, whose behaviour comes from its base class.
 */
#pragma once
#include "documentwindow/DocumentCheckDialog.h"

class TF_Cgjh_Check : public TDocumentCheckDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Check(QWidget* parent = nullptr);
};

extern TF_Cgjh_Check* F_Cgjh_Check;
