#pragma once
#include "querywindow/QueryWindow.h"

// 退货统计表: the posted purchase returns (ct) and production returns (st), one row
// per line, by supplier or department and keyword; quantities and sums negative.
class TF_Rkthtj : public TQueryWindow {
public:
    explicit TF_Rkthtj(QWidget* parent = nullptr);

protected:
    TSqlText SearchSql() override;
};

inline TF_Rkthtj* F_Rkthtj = nullptr;
