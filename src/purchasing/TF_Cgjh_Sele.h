/*
 * Declares the receipt's line dialog, whose behaviour comes from its base class.
 */
#pragma once
#include "documentwindow/DocumentLineDialog.h"

class TF_Cgjh_Sele : public TDocumentLineDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Sele(QWidget* parent = nullptr);
};

extern TF_Cgjh_Sele* F_Cgjh_Sele;
