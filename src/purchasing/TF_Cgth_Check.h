/*
 * Declares the return's check dialog, whose behaviour comes from its base class.
 */
#pragma once
#include "documentwindow/DocumentCheckDialog.h"

class TF_Cgth_Check : public TDocumentCheckDialog {
    Q_OBJECT
public:
    explicit TF_Cgth_Check(QWidget* parent = nullptr);
};

extern TF_Cgth_Check* F_Cgth_Check;
