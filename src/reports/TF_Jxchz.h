#pragma once
#include "querywindow/QueryWindow.h"
#include <QCheckBox>

class QCheckBox;

// 进销存汇总表: one row per goods for a period, the stock at its start, the
// inflow and outflow of the period and the stock at its end, each as quantity
// and amount, over one warehouse or all, summed from the stock ledger.
class TF_Jxchz : public TQueryWindow {
public:
    explicit TF_Jxchz(QWidget* parent = nullptr);

    void FormActivate() override;

    QCheckBox* chkCbj;
    QCheckBox* chkBq;

protected:
    TSqlText SearchSql() override;
    void ApplyColumnRules() override;
};

inline TF_Jxchz* F_Jxchz = nullptr;
