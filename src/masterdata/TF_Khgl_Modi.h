/*
 * Sets the shared party dialog up for customers, with true as the flag for changing.
 */
#pragma once
#include "PartyDialog.h"

// 修改客户
class TF_Khgl_Modi : public TPartyDialog {
public:
    explicit TF_Khgl_Modi(QWidget* parent = nullptr) : TPartyDialog(TPartyKind::Customer, true, parent) { setObjectName(QStringLiteral("TF_Khgl_Modi")); }
};

inline TF_Khgl_Modi* F_Khgl_Modi = nullptr;
