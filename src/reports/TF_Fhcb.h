#pragma once
#include "querywindow/QueryWindow.h"

// 发货成本统计: what left stock through sales, sales returns, department
// issues and returns, with the cost of each ledger row (单据表), or summed per
// goods and counterpart (汇总表).
class TF_Fhcb : public TQueryWindow {
public:
    explicit TF_Fhcb(QWidget* parent = nullptr);

    void FormActivate() override;

protected:
    TSqlText SearchSql() override;
    TSqlText SummarySql() override;
    void ApplyColumnRules() override;

private:
    TSqlText Kinds();
    TSqlText SideSums(bool departments);
};

inline TF_Fhcb* F_Fhcb = nullptr;
