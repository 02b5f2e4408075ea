#pragma once
#include "documentwindow/StockLineDialog.h"

class TCurrencyEdit;

// 生产入库商品设置 / 生产退库商品设置: the line dialog of production receipts
// and returns (caption by HandOverValue). The unit cost proposed is the
// goods' average cost; 总金额 follows cost × quantity, and a total typed in
// sets the unit cost (total / quantity), stored to PriceDecimals.
class TF_Scrk_Sele : public TStockLineDialog {
    Q_OBJECT
public:
    explicit TF_Scrk_Sele(QWidget* parent = nullptr);

    void FormActivate() override;

    TCurrencyEdit* tzje;
    QLabel* totalCaption;

protected:
    void LoadPrices(const QString& goodsSn, TQuery* row, bool staged) override;
    TColumnValues LineValues() const override;

private:
    void CostOrQtyChanged();
    void TotalChanged();

    // True while the dialog fills its fields or one field follows another.
    bool quiet = false;
};

extern TF_Scrk_Sele* F_Scrk_Sele;
