#pragma once
#include "documentwindow/BilledPendingTab.h"
#include <QLabel>

class TF_Plan;
class TQuery;

// 待审核计划单 of the plan window: one row per product line of every pending
// plan found by a product key, the materials of the selected line, and the
// plan's view, deletion, approval, list print and export, and its products'
// addition, change and deletion.
class TPlanPendingTab : public TBilledPendingTab {
    Q_OBJECT
public:
    explicit TPlanPendingTab(TF_Plan& window);

    static TQuery& List();
    static TQuery& Materials();
    // The plan number of the selected row; empty when none.
    static QString SelectedNumber();

    void Search() override;
    void setShspList() override;
    void ApplyFormats();
    // The list again, on the selected row, else on the plan's number, when still there.
    void Relocate(const QString& number) override;

    QLabel* lg_name1;

protected:
    QString ApproveListed(const QString& number, const QString& date) override;
    // The line buttons change the listed product lines.
    TQuery& EditedLines() const override { return List(); }
    bool ViewAllowed() const override { return btn_ChaKan->isEnabled(); }

private:
    QWidget* BuildMaterials();
    void BuildMenu();
};
