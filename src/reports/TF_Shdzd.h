#pragma once
#include "querywindow/QueryWindow.h"

// 收货对帐单: every posted line exchanged with one supplier (receipts and returns)
// or one department (production receipts and returns); the sums net the returns.
class TF_Shdzd : public TQueryWindow {
public:
    explicit TF_Shdzd(QWidget* parent = nullptr);

protected:
    TSqlText SearchSql() override;
};

inline TF_Shdzd* F_Shdzd = nullptr;
