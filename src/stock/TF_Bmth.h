#pragma once
#include "documentwindow/StockDocumentWindow.h"
#include <QString>

class TDeptAwaitingTab;

// 部门退回: goods a department brings back against the issue lines they
// came out on, on the stock document window. What differs: lines only from
// outstanding issue lines (its picker and line dialog), no barcode, the
// department locked with the warehouse, and the tab 待退回单据查询.
class TF_Bmth : public TStockDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Bmth(QWidget* parent = nullptr);

    void FormActivate() override;
    void ScanBarcode(const QString&) override {}
    void ShowPriceColumns(TDataGrid& grid) override;
    bool AmountsShown() override;
    // 整单退回 of an approved issue into the open return, shown on the entry tab.
    void ReturnWholeIssue(const QString& issueNo);

    TDeptAwaitingTab* awaitingTab;
};

extern TF_Bmth* F_Bmth;
