/*
 * Declares the return's line dialog, whose behaviour comes from its base class.
 */
#pragma once
#include "documentwindow/DocumentLineDialog.h"

class TF_Cgth_Sele : public TDocumentLineDialog {
    Q_OBJECT
public:
    explicit TF_Cgth_Sele(QWidget* parent = nullptr);
};

extern TF_Cgth_Sele* F_Cgth_Sele;
