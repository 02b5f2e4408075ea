#pragma once
#include "documentwindow/DocumentLineDialog.h"

class TF_Xsth_Sele : public TDocumentLineDialog {
    Q_OBJECT
public:
    explicit TF_Xsth_Sele(QWidget* parent = nullptr);

protected:
    // The sale price picker puts one of the six preset prices into the price field.
    void PickPrice() override;
};

extern TF_Xsth_Sele* F_Xsth_Sele;
