#pragma once
#include "querywindow/QueryWindow.h"
#include <QComboBox>

class QComboBox;

// 微信支付宝业务查询: the payment window's events (jxc_wxfk) by day, order
// number or operator and payment kind. Its total counts only confirmed
// payments, and each row says whether it was paid, waits for a query or was
// not paid.
class TF_Wxcx : public TQueryWindow {
public:
    explicit TF_Wxcx(QWidget* parent = nullptr);

    void FormActivate() override;
    void btn_DeleClick();

    QComboBox* comZffs;
    QPushButton* btn_Prin;

protected:
    TSqlText SearchSql() override;
    void ApplyColumnRules() override;

private:
    void ShowConfirmedTotal();
};

inline TF_Wxcx* F_Wxcx = nullptr;
