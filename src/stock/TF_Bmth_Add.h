#pragma once
#include "documentwindow/StockPicker.h"

// 退回商品添加: the picker of department returns. It lists no goods but the
// outstanding lines of approved issues from the return's warehouse to its
// department; a staged row keeps the issue line it returns (ghs_sn) and the
// issue's number (t_zp). 整单退回 copies a whole issue into the return.
class TF_Bmth_Add : public TStockPicker {
    Q_OBJECT
public:
    explicit TF_Bmth_Add(QWidget* parent = nullptr);

    void FormActivate() override;
    void ReturnWholeIssue();

    QPushButton* btnZdrk;
    QString PickerDeptKey;

protected:
    TColumnValues StagedValues(const QString& goodsSn, double qty) override;
    void OpenList(TQuery& list, const QString& classKey, bool byClass, const QString& order) override;
    // The whole outstanding quantity of the listed issue line.
    void StageListed(int row) override;
};

extern TF_Bmth_Add* F_Bmth_Add;
