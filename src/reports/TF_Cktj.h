#pragma once
#include "querywindow/QueryWindow.h"

// 出库统计表: the posted sales (xs) and department issues (ly), one row per line,
// with the customer's address and region, by customer or department, class,
// handler and keyword.
class TF_Cktj : public TQueryWindow {
public:
    explicit TF_Cktj(QWidget* parent = nullptr);

protected:
    TSqlText SearchSql() override;
};

inline TF_Cktj* F_Cktj = nullptr;
