/*
 * Sets the shared party dialog up for customers, with false as the flag for adding.
 */
#pragma once
#include "PartyDialog.h"

// 增加客户
class TF_Khgl_Add : public TPartyDialog {
public:
    explicit TF_Khgl_Add(QWidget* parent = nullptr) : TPartyDialog(TPartyKind::Customer, false, parent) { setObjectName(QStringLiteral("TF_Khgl_Add")); }
};

inline TF_Khgl_Add* F_Khgl_Add = nullptr;
