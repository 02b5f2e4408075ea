#pragma once
#include "kit/DialogForm.h"
#include <QLabel>

class QLabel;
class TCurrencyEdit;

// 修改当前库存均价: overwrites the average cost of one goods in one warehouse
// or in all of them, the opener's labels naming which.
class TF_Kccx_Jj : public TDialogForm {
public:
    explicit TF_Kccx_Jj(QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* gsn;
    QLabel* gname;
    QLabel* gkc;
    QLabel* gbz;
    QLabel* RSN;
    TCurrencyEdit* txjj;

protected:
    bool Validate() override;
    void Confirm() override;
};

inline TF_Kccx_Jj* F_Kccx_Jj = nullptr;
