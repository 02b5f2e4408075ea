#pragma once
#include "documentwindow/BilledPendingTab.h"
#include <QPushButton>

class TF_Cpjg;
class TQuery;

// 待审核生产加工单 of the assembly window: the pending documents found by a
// key, the lines of the selected one, and their changes, deletion, approval,
// header change, view, list print and export.
class TCpjgPendingTab : public TBilledPendingTab {
    Q_OBJECT
public:
    explicit TCpjgPendingTab(TF_Cpjg& window);

    static TQuery& List();
    static TQuery& Lines();
    // The number of the selected pending document; empty when none.
    static QString SelectedNumber();

    void Search() override;
    void setShList();
    // The list again, on the number when it is still there.
    void Relocate(const QString& number);
    void ApplyRights();

    void AddLines();
    void ModifyLine();
    void DeleteLine();
    void DeleteDocument();
    void ApproveSelected();
    void ApproveAll();
    void ChangeHeader();
    void View();

    QPushButton* btn_Date;

private:
    QWidget* BuildLines();
    void BuildMenus();
    bool HasRows() const;

    TF_Cpjg& window;
};
