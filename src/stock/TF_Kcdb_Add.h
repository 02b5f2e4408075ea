#pragma once
#include "documentwindow/StockPicker.h"

// 增加商品(库存调拨): the stock picker of transfers, pricing a staged goods by
// the price mode cs_dbdj.
class TF_Kcdb_Add : public TStockPicker {
    Q_OBJECT
public:
    explicit TF_Kcdb_Add(QWidget* parent = nullptr);

protected:
    TColumnValues StagedValues(const QString& goodsSn, double qty) override;
    void ShowPriceColumns() override;
};

extern TF_Kcdb_Add* F_Kcdb_Add;
