#pragma once
#include "documentwindow/StockPicker.h"

// 添加商品: the goods picker of production receipts and returns, serving the
// window DocContext names ("scrk", "sctk" and their pending words). A
// receipt lists every goods in use, most often received first; a return
// only the goods approved receipts brought into its warehouse. Goods are
// staged at their average cost.
class TF_Scrk_Add : public TStockPicker {
    Q_OBJECT
public:
    explicit TF_Scrk_Add(QWidget* parent = nullptr);

protected:
    TColumnValues StagedValues(const QString& goodsSn, double qty) override;
    void ShowPriceColumns() override;
    void OpenList(TQuery& list, const QString& classKey, bool byClass, const QString& order) override;
    QString SortExpression(const QString& field) const override;

private:
    bool ForReturn() const;
};

extern TF_Scrk_Add* F_Scrk_Add;
// The production window DocContext names.
TStockDocumentWindow& ScWindowOfContext();
