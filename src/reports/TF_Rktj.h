#pragma once
#include "querywindow/QueryWindow.h"

// 入库统计表: the posted purchase receipts (cj) and production receipts (sc),
// one row per line, by supplier or producing department, goods class and keyword.
class TF_Rktj : public TQueryWindow {
public:
    explicit TF_Rktj(QWidget* parent = nullptr);

protected:
    TSqlText SearchSql() override;
};

inline TF_Rktj* F_Rktj = nullptr;
