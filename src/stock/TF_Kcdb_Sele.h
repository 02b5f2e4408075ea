#pragma once
#include "documentwindow/StockLineDialog.h"

// 商品信息(库存调拨): the stock line dialog of transfers: the unit price
// (the average cost or the preset purchase price by cs_dbdj) and the preset
// sale price, which prices the amount when cs_dbdj is "1".
class TF_Kcdb_Sele : public TStockLineDialog {
    Q_OBJECT
public:
    explicit TF_Kcdb_Sele(QWidget* parent = nullptr);

protected:
    void LoadPrices(const QString& goodsSn, TQuery* row, bool staged) override;
    TColumnValues LineValues() const override;
};

extern TF_Kcdb_Sele* F_Kcdb_Sele;
