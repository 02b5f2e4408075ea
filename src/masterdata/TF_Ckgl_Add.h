/*
 * Fixes the shared warehouse dialog to adding by passing false to its constructor.
 */
#pragma once
#include "WarehouseDialog.h"

// 增加仓库
class TF_Ckgl_Add : public TWarehouseDialog {
public:
    explicit TF_Ckgl_Add(QWidget* parent = nullptr) : TWarehouseDialog(false, parent) { setObjectName(QStringLiteral("TF_Ckgl_Add")); }
};

inline TF_Ckgl_Add* F_Ckgl_Add = nullptr;
