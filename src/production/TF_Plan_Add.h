#pragma once
#include "documentwindow/BasketPicker.h"

// 添加计划产品: the basket picker of the plan window, into the new plan of
// its entry tab (DocContext "plan") or the selected pending plan (DocContext
// "plan_wsh").
class TF_Plan_Add : public TBasketPicker {
    Q_OBJECT
public:
    explicit TF_Plan_Add(QWidget* parent = nullptr);
};

extern TF_Plan_Add* F_Plan_Add;
