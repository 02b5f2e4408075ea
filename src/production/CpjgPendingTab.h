#pragma once
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

class TDataGrid;
class TF_Cpjg;
class TQuery;

// 待审核生产加工单 of the assembly window: the pending documents found by a
// key, the lines of the selected one, and their changes, deletion, approval,
// header change, view, list print and export.
class TCpjgPendingTab : public QWidget {
    Q_OBJECT
public:
    explicit TCpjgPendingTab(TF_Cpjg& window);

    static TQuery& List();
    static TQuery& Lines();
    // The number of the selected pending document; empty when none.
    static QString SelectedNumber();

    void Enter();
    void Search();
    void setShList();
    // The list again, on the number when it is still there.
    void Relocate(const QString& number);
    void ApplyRights();
    void CloseQueries();

    void AddLines();
    void ModifyLine();
    void DeleteLine();
    void DeleteDocument();
    void ApproveSelected();
    void ApproveAll();
    void ChangeHeader();
    void View();

    QLineEdit* tchkKey;
    QPushButton* btnSearch2;
    TDataGrid* cxGrid2View;
    TDataGrid* cxGrid3View;
    QPushButton* btn_ChaKan;
    QPushButton* btn_Dele;
    QPushButton* btn_Check;
    QPushButton* btn_Date;
    QPushButton* btn_Prin;
    QPushButton* btn_Export;
    QPushButton* btn_Exit;
    QPushButton* btnAdd;
    QPushButton* btnTab2Modi;
    QPushButton* btnDele;

private:
    QWidget* BuildLines();
    void BuildMenus();
    bool HasRows() const;

    TF_Cpjg& window;
};
