#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QLineEdit>

class QLabel;
class QLineEdit;
class TCurrencyEdit;

// Adds (EditMode "add") or changes ("modi") the quotation of the goods in
// DialogValue for the customer in CurrentCustomerSn.
class TF_Khbj_Sele : public TDialogForm {
public:
    explicit TF_Khbj_Sele(QWidget* parent = nullptr);
    void FormActivate() override;

    QLabel* goodsInfo;
    TCurrencyEdit* tbj;
    QLineEdit* tnote;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    bool adding = false;
};

inline TF_Khbj_Sele* F_Khbj_Sele = nullptr;
