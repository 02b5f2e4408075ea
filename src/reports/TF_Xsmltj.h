#pragma once
#include "querywindow/QueryWindow.h"

// 销售毛利统计表: the gross profit the sales postings wrote on approved sales
// and sales returns, one row per ledger line (单据表) or summed per goods and
// customer (汇总表), by customer, goods class, warehouse and keyword.
class TF_Xsmltj : public TQueryWindow {
public:
    explicit TF_Xsmltj(QWidget* parent = nullptr);

    void FormActivate() override;

protected:
    TSqlText SearchSql() override;
    TSqlText SummarySql() override;
    void ApplyColumnRules() override;

private:
    // The conditions both views share: range, keyword, kinds, binding, customer, warehouse.
    TSqlText SalesConditions(const TSqlText& dates);
    TSqlText CustomerClause();
};

inline TF_Xsmltj* F_Xsmltj = nullptr;
