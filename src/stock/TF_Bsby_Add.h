#pragma once
#include "documentwindow/StockPicker.h"

// 增加商品(商品报损) / 增加商品(商品报溢): the stock picker of losses and
// surpluses, one goods at a time, priced at the warehouse's cost.
class TF_Bsby_Add : public TStockPicker {
    Q_OBJECT
public:
    explicit TF_Bsby_Add(QWidget* parent = nullptr);

protected:
    TColumnValues StagedValues(const QString& goodsSn, double qty) override;
};

extern TF_Bsby_Add* F_Bsby_Add;
