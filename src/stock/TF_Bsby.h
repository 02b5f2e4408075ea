#pragma once
#include "documentwindow/StockDocumentWindow.h"

class TDataGrid;

// 商品报损/报溢: losses and surpluses, two kinds of the stock document window
// chosen in comDjlx. What differs is only that prices and amounts are costs.
class TF_Bsby : public TStockDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Bsby(QWidget* parent = nullptr);

    // Prices and amounts only with the cost right.
    void ShowPriceColumns(TDataGrid& grid) override;
    bool AmountsShown() override;
    // The handler list (the handler picker's refill).
    static void FillHandlers(QComboBox& combo);
};

extern TF_Bsby* F_Bsby;
