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
    void setPlansh2();
    void ApplyFormats();

    void View();
    void DeleteDocument();
    void Approve();
    void AddLines();
    void ModifyLine();
    void DeleteLine();

    QLabel* lg_name1;

private:
    QWidget* BuildMaterials();
    void BuildMenu();
    // The list again, on the plan's number when it is still there.
    void Relocate(const QString& number);
};
