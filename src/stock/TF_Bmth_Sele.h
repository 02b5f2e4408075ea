#pragma once
#include "documentwindow/StockLineDialog.h"

// 退回商品设置: the line dialog of department returns. It is handed the
// issue line the return line returns (DialogValue) and holds the quantity to
// what is outstanding on it.
class TF_Bmth_Sele : public TStockLineDialog {
    Q_OBJECT
public:
    explicit TF_Bmth_Sele(QWidget* parent = nullptr);

    void FormActivate() override;

    QLabel* tgldjh;
    QLabel* tlysl;
    QLabel* thhsl;
    QLabel* tsysl;

protected:
    QString LineGoods() const override;
    bool Validate() override;
    void LoadPrices(const QString& goodsSn, TQuery* row, bool staged) override;
    TColumnValues LineValues() const override;

private:
    double outstanding = 0;
};

extern TF_Bmth_Sele* F_Bmth_Sele;
