#pragma once
#include "documentwindow/BasketPicker.h"

// 添加加工产品: the basket picker of the assembly window, into the new
// document of its entry tab (DocContext "cpjg") or the selected pending
// document (DocContext "cpjg_wsh").
class TF_Cpjg_Add : public TBasketPicker {
    Q_OBJECT
public:
    explicit TF_Cpjg_Add(QWidget* parent = nullptr);
};

extern TF_Cpjg_Add* F_Cpjg_Add;
