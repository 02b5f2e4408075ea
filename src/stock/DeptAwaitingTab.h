#pragma once
#include <QPushButton>
#include <QWidget>

class TDataGrid;
class TDeptFilterBar;
class TF_Bmth;
class TQuery;

// 待退回单据查询 of the return window: approved issues with goods still
// outstanding and those lines; a whole issue returned at once (整单退回) or
// its outstanding goods written off as consumed (取消退回).
class TDeptAwaitingTab : public QWidget {
public:
    explicit TDeptAwaitingTab(TF_Bmth& window);

    void Reset();
    void Search();
    void LoadLines();
    void ReturnWhole();
    void WriteOff();
    void ExportList();
    TQuery& Issues() const;
    TQuery& Lines() const;
    QString CurrentIssue() const;

    TDeptFilterBar* filters;
    TDataGrid* cxGridIssues;
    TDataGrid* cxGridLines;
    QPushButton* btnQuery;
    QPushButton* btnZdth;
    QPushButton* btnQxth;
    QPushButton* btnExcel;
    QPushButton* btnExit;

private:
    // Colours and costs by the window's switches.
    void ShowColumns();

    TF_Bmth& window;
};
