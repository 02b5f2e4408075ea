#pragma once
#include "documentwindow/StockLineDialog.h"

// 盘点商品设置: the stock line dialog of counts: the counted quantity
// (never negative) next to the stock; the amount is the line's price times
// counted less book.
class TF_Kcpd_Sele : public TStockLineDialog {
    Q_OBJECT
public:
    explicit TF_Kcpd_Sele(QWidget* parent = nullptr);

protected:
    bool Validate() override;
    void LoadPrices(const QString& goodsSn, TQuery* row, bool staged) override;
    TColumnValues LineValues() const override;

private:
    // The book quantity and price of the line or staged row, or of the stock for a new one.
    double book = 0;
    double price = 0;
};

extern TF_Kcpd_Sele* F_Kcpd_Sele;
