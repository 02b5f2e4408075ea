#pragma once
#include "kit/DialogForm.h"
#include <QLabel>
#include <functional>

class QLabel;
class TPartyOverview;

// The balance recalculation of an overview's side: every party's running
// balances re-walked from the overview's start date, or the one party picked
// there. One transaction; "重新计算完成！" and EditMode "1" when it ran.
class TPartyRecalcDialog : public TDialogForm {
public:
    TPartyRecalcDialog(bool suppliers, std::function<TPartyOverview&()> overview, QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* ghsname;
    QLabel* ksrq;

protected:
    bool Validate() override;
    void Confirm() override;

private:
    bool suppliers;
    std::function<TPartyOverview&()> overview;
};
