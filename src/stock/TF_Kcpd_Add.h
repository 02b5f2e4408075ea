#pragma once
#include "documentwindow/StockPicker.h"

// 盘点商品添加: the stock picker of counts: a goods is staged once, counted
// at its book quantity, and never when the count already has it.
class TF_Kcpd_Add : public TStockPicker {
    Q_OBJECT
public:
    explicit TF_Kcpd_Add(QWidget* parent = nullptr);

protected:
    TColumnValues StagedValues(const QString& goodsSn, double qty) override;
    void ShowPriceColumns() override;
    QString PickRefusal(const QString& goodsSn) override;

private:
    // The number of the count the picks go to: the open one or the pending one under the cursor.
    QString CountNumber() const;
};

extern TF_Kcpd_Add* F_Kcpd_Add;
