#pragma once
#include "datalayer/sql/QueryClauses.h"
#include "kit/Form.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QTabWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class TDataGrid;
class TDateRangeBar;

// 业务员销售统计: page 1 lists each salesperson's approved sales and returns as
// documents with their profit, as a summary per goods and as ledger lines;
// page 2 gives each employee's sales, returns, money collected and commission,
// and the same amounts per customer of the current employee.
class TF_Ywyxstj : public TForm {
public:
    explicit TF_Ywyxstj(QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;

    void btnSearch1Click(); // the sub-page shown on page 1
    void btnSearch2Click(); // the performance
    void setYwyDetailList();
    void setYwyDetailList2();
    void setYwyDetailList3();
    void btn_Search1Click(); // the query dialog
    void btn_ChaKanClick();
    void btn_Chakan2Click();
    void btn_PrinClick();
    void btn_Prin2Click();
    void btn_ExportClick();
    void btn_Export2Click();
    // "导出为Excel(&E)" over the grid the menu was opened over.
    void btnRExcelClick(TDataGrid& over);

    QTabWidget* cxPage;
    QWidget* cxTab1;
    QWidget* cxTab2;
    QTabWidget* cxPage2;
    QWidget* cxTab21;
    QWidget* cxTab22;
    QWidget* cxTab23;
    TDateRangeBar* dates1;
    TDateRangeBar* dates2;
    QComboBox* comUser;
    QComboBox* comUser1;
    QLabel* keyLabel;
    QLineEdit* tkey;
    TDataGrid* cxGrid1;
    TDataGrid* cxGrid11;
    TDataGrid* cxGrid2;
    TDataGrid* cxGrid21;
    TDataGrid* cxGrid3;
    TDataGrid* cxGrid4;
    TDataGrid* cxGrid5;
    QLabel* Label4;
    QLabel* spxsmx;
    QLabel* ywmx;
    QMenu* popup;
    QAction* btnRExcel;

    // The query dialog's warehouse and document type, kept for the program's life.
    QString WarehouseFilter() const { return warehouseFilter; }
    QString DocTypeFilter() const { return docTypeFilter; }

private:
    QWidget* BuildDetailPage();
    QWidget* BuildPerformancePage();
    void PageChanged(int index);
    void SubPageChanged();
    TDataGrid* UpperGrid() const;
    void ApplyColumnRules();

    TSqlText DocumentListSql();
    TSqlText GoodsSummarySql();
    TSqlText LineDetailSql();
    TSqlText SalespersonClause(const QString& column) const;

    QString warehouseFilter;
    QString docTypeFilter;
    bool activating = false;
    TDataGrid* menuGrid = nullptr;
};

inline TF_Ywyxstj* F_Ywyxstj = nullptr;
