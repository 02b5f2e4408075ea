#pragma once
#include "querywindow/QueryWindow.h"

// 发货对帐单: every posted line exchanged with one customer (sales and returns)
// or one department (issues and returns), by exact goods class and warehouse.
class TF_Fhdzd : public TQueryWindow {
public:
    explicit TF_Fhdzd(QWidget* parent = nullptr);

protected:
    TSqlText SearchSql() override;
};

inline TF_Fhdzd* F_Fhdzd = nullptr;
