#pragma once
#include "documentwindow/DocumentLineDialog.h"

// The gift twin of the sales line dialog: quantity and note of a line given
// away at price 0.
class TF_Spxs_Sele2 : public TDocumentLineDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Sele2(QWidget* parent = nullptr);
};

extern TF_Spxs_Sele2* F_Spxs_Sele2;
