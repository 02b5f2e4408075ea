#pragma once
#include "kit/DialogForm.h"
#include <QLabel>

class TCurrencyEdit;

// 计划产品设置: the planned quantity of one product, whose material lines
// follow it. EditMode tells what it writes: "plan_add" a basket row,
// "plan_modi" the selected basket row, "plan" the selected entry line of the
// new plan, "plan_wsh" the selected line of the pending list.
class TF_Plan_Sele : public TDialogForm {
    Q_OBJECT
public:
    explicit TF_Plan_Sele(QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel *gsn, *gname, *ggname, *dwname, *gsccs, *colorname, *gkc, *gbz;
    TCurrencyEdit* tsl;

protected:
    bool Validate() override;
    void Confirm() override;
};

extern TF_Plan_Sele* F_Plan_Sele;
