#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class TDataGrid;
class TF_Plan;
class TQuery;

// 待审核计划单 of the plan window: one row per product line of every pending
// plan found by a product key, the materials of the selected line, and the
// plan's view, deletion, approval, list print and export, and its products'
// addition, change and deletion.
class TPlanPendingTab : public QWidget {
    Q_OBJECT
public:
    explicit TPlanPendingTab(TF_Plan& window);

    static TQuery& List();
    static TQuery& Materials();
    // The plan number of the selected row; empty when none.
    static QString SelectedNumber();

    void Enter();
    void Search();
    void setPlansh2();
    void ApplyFormats();
    void CloseQueries();

    void View();
    void DeleteDocument();
    void Approve();
    void AddLines();
    void ModifyLine();
    void DeleteLine();

    QLineEdit* tchkKey;
    QPushButton* btnSearch2;
    TDataGrid* cxGrid2View;
    QLabel* lg_name1;
    TDataGrid* cxGrid3View;
    QPushButton *btn_ChaKan, *btn_Dele, *btn_Exit, *btn_Prin, *btn_Check, *btn_Export;
    QPushButton *btnAdd, *btnTab2Modi, *btnDele;

private:
    QWidget* BuildMaterials();
    void BuildMenu();
    // The list again, on the plan's number when it is still there.
    void Relocate(const QString& number);

    TF_Plan& window;
};
