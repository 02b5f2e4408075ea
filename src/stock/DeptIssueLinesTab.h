#pragma once
#include <QPushButton>
#include <QWidget>

class TDataGrid;
class TDeptFilterBar;
class TQuery;
class TStockDocumentWindow;

// 综合查询 of the issue window: the lines of approved issues with what came
// back (退回数量) and what was written off (消耗数量).
class TDeptIssueLinesTab : public QWidget {
public:
    explicit TDeptIssueLinesTab(TStockDocumentWindow& window);

    void Reset();
    void Search();
    void ViewDocument();
    void PrintList();
    void ExportList();
    TQuery& Lines() const;

    TDeptFilterBar* filters;
    TDataGrid* cxGrid4;
    QPushButton* btnQuery;
    QPushButton* btnView;
    QPushButton* btnPrint;
    QPushButton* btnExcel;
    QPushButton* btnExit;

private:
    TStockDocumentWindow& window;
};
