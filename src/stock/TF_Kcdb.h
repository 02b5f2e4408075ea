#pragma once
#include "documentwindow/StockDocumentWindow.h"
#include <QString>

class TDataGrid;

// 库存调拨: goods moved from the sending warehouse (comCk) to the receiving
// one (comCk2) on the stock document window. What differs is the price mode
// cs_dbdj (its price columns) and the barcode entry.
class TF_Kcdb : public TStockDocumentWindow {
    Q_OBJECT
public:
    explicit TF_Kcdb(QWidget* parent = nullptr);

    QString OutWarehouseKey() const { return WarehouseKey(0); }
    void ScanBarcode(const QString& text) override;
    // 单价 db_dj, or 售价 db_sj when the amount follows the sale price; amounts by the price rights.
    void ShowPriceColumns(TDataGrid& grid) override;
    bool AmountsShown() override;
    // The handler list (the handler picker's refill).
    static void FillHandlers(QComboBox& combo);

private:
    // The scanned goods in the sending warehouse, or empty after telling why not.
    QString ScannedGoods(const QString& code);
};

extern TF_Kcdb* F_Kcdb;
