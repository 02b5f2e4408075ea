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
    void setShspList() override;
    // The assembly window's name for setShspList.
    void setShList() { setShspList(); }
    void ApplyRights();

    QPushButton* btn_Date;

protected:
    QString ApproveListed(const QString& number, const QString& date) override;
    // A document shows only with its lines.
    bool ViewAllowed() const override;

private:
    QWidget* BuildLines();
    void BuildMenus();

    TF_Cpjg& window;
};
