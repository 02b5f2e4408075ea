#pragma once
#include "documentwindow/StockDocumentWindow.h"
#include <QString>

class TDeptIssueLinesTab;

// 部门领用: goods a department takes out of a warehouse, on the stock
// document window. What differs: the barcode entry counts what the document
// already holds, the kit issue (材料套料领用, F3) and the tab 综合查询.
class TF_Bmly : public TStockDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Bmly(QWidget* parent = nullptr);

    void FormActivate() override;
    void ScanBarcode(const QString& text) override;
    void ShowPriceColumns(TDataGrid& grid) override;
    bool AmountsShown() override;
    // 材料套料领用: the kit picker, then the components as lines.
    void IssueKit();

    QPushButton* btnAddNew;
    TDeptIssueLinesTab* linesTab;

private:
    // Whether one more of the goods may leave the warehouse (asked or refused by cs_kc).
    bool MayTakeOneMore(const QString& goodsSn);
};

extern TF_Bmly* F_Bmly;
