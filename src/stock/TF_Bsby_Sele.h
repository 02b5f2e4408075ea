#pragma once
#include "documentwindow/StockLineDialog.h"

// 商品信息(商品报损) / 商品信息(商品报溢): quantity and note of a loss or
// surplus line; the amount is the cost times the quantity in cents.
class TF_Bsby_Sele : public TStockLineDialog {
    Q_OBJECT
public:
    explicit TF_Bsby_Sele(QWidget* parent = nullptr);

protected:
    void LoadPrices(const QString& goodsSn, TQuery* row, bool staged) override;
    TColumnValues LineValues() const override;

private:
    // The line's price: the warehouse's cost for a pick, else the line's own.
    double price = 0;
};

extern TF_Bsby_Sele* F_Bsby_Sele;
