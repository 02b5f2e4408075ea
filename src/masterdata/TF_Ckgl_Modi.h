/*
 * Fixes the shared warehouse dialog to modifying by passing true to its constructor.
 */
#pragma once
#include "WarehouseDialog.h"

// 修改仓库
class TF_Ckgl_Modi : public TWarehouseDialog {
public:
    explicit TF_Ckgl_Modi(QWidget* parent = nullptr) : TWarehouseDialog(true, parent) { setObjectName(QStringLiteral("TF_Ckgl_Modi")); }
};

inline TF_Ckgl_Modi* F_Ckgl_Modi = nullptr;
