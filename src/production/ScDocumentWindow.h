#pragma once
#include "documentwindow/StockDocumentWindow.h"

// What production receipts and returns differ in from the stock document
// window, alike for both: costs seen only with the cost-price right, the
// header's two total columns, and HandOverValue naming the window for the
// line dialog's caption while it is open.
class TScDocumentWindow : public TStockDocumentWindow {
    Q_OBJECT
public:
    explicit TScDocumentWindow(const TStockWindowKind& kind, QWidget* parent = nullptr);

    void FormActivate() override;
    void FormClose() override;
    void ShowPriceColumns(TDataGrid& grid) override;
    bool AmountsShown() override;
    void PendingLinesChanged(const QString& number) override;

protected:
    TColumnValues KindHeaderColumns() const override;
};
