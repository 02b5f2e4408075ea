#pragma once
#include "documentwindow/BilledDocumentWindow.h"

class TPlanPendingTab;
struct TPlanHeader;

// 计划制定: the entry tab of a new production plan under a provisional
// number and the pending tab. Products come through the basket picker
// (TF_Plan_Add), their quantities through TF_Plan_Sele; each product line
// carries its bill's material lines. A plan moves no stock.
class TF_Plan : public TBilledDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Plan(QWidget* parent = nullptr);

    void FormActivate() override;

    static TQuery& EntryQuery();
    bool Save() override;

    TPlanPendingTab* pendingTab;
    TDateEdit* tJhrq;
    QLineEdit* tddh;

protected:
    TOpenVariables OpenVariables() override;

private:
    QWidget* BuildHeader();
    TPlanHeader Header() const;
};

extern TF_Plan* F_Plan;
