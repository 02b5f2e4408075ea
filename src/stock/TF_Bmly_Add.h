#pragma once
#include "documentwindow/StockPicker.h"

// 领用商品添加: the stock picker of department issues, a staged goods priced
// at its average cost in the warehouse.
class TF_Bmly_Add : public TStockPicker {
    Q_OBJECT
public:
    explicit TF_Bmly_Add(QWidget* parent = nullptr);

protected:
    TColumnValues StagedValues(const QString& goodsSn, double qty) override;
};

extern TF_Bmly_Add* F_Bmly_Add;
