/*
 * Declares the sales check dialog, whose behaviour comes from TDocumentCheckDialog.
 */
#pragma once
#include "documentwindow/DocumentCheckDialog.h"

class TF_Spxs_Check : public TDocumentCheckDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Check(QWidget* parent = nullptr);
};

extern TF_Spxs_Check* F_Spxs_Check;
