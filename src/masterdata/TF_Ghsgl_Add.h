/*
 * Fixes the shared party dialog to suppliers and, by passing false, to adding.
 */
#pragma once
#include "PartyDialog.h"

// 添加供货商
class TF_Ghsgl_Add : public TPartyDialog {
public:
    explicit TF_Ghsgl_Add(QWidget* parent = nullptr) : TPartyDialog(TPartyKind::Supplier, false, parent) { setObjectName(QStringLiteral("TF_Ghsgl_Add")); }
};

inline TF_Ghsgl_Add* F_Ghsgl_Add = nullptr;
