#pragma once
#include "documentwindow/StockLineDialog.h"

// 领用商品设置: the stock line dialog of department issues: the quantity,
// the unit cost (the average cost in the warehouse by default) and a note.
class TF_Bmly_Sele : public TStockLineDialog {
    Q_OBJECT
public:
    explicit TF_Bmly_Sele(QWidget* parent = nullptr);

protected:
    void LoadPrices(const QString& goodsSn, TQuery* row, bool staged) override;
    TColumnValues LineValues() const override;
};

extern TF_Bmly_Sele* F_Bmly_Sele;
