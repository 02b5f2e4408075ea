#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <QString>

class QLabel;
class TCurrencyEdit;

// The opening stock of one goods in the warehouse of the window behind: a new
// entry (btnFlag "1") or a change of one (btnFlag "2"). The opener fills the
// labels and the two edits.
class TF_Qcjz_Add : public TDialogForm {
public:
    explicit TF_Qcjz_Add(QWidget* parent = nullptr);

    void FormActivate() override;

    QString btnFlag;
    QString warehouseSn;
    QLabel* gsn;
    QLabel* dwname;
    QLabel* gname;
    QLabel* ckname;
    TCurrencyEdit* tsl;
    TCurrencyEdit* tcbj;

protected:
    void Confirm() override;
};

inline TF_Qcjz_Add* F_Qcjz_Add = nullptr;
