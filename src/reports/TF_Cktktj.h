#pragma once
#include "querywindow/QueryWindow.h"

// 退库统计表: the posted sales returns (xt) and department returns (lt), one row
// per line, by customer or department and keyword; quantities and sums negative.
class TF_Cktktj : public TQueryWindow {
public:
    explicit TF_Cktktj(QWidget* parent = nullptr);

protected:
    TSqlText SearchSql() override;
};

inline TF_Cktktj* F_Cktktj = nullptr;
