/*
 * Fixes the shared party dialog to suppliers and, by passing true, to modifying.
 */
#pragma once
#include "PartyDialog.h"

// 修改供货商
class TF_Ghsgl_Modi : public TPartyDialog {
public:
    explicit TF_Ghsgl_Modi(QWidget* parent = nullptr) : TPartyDialog(TPartyKind::Supplier, true, parent) { setObjectName(QStringLiteral("TF_Ghsgl_Modi")); }
};

inline TF_Ghsgl_Modi* F_Ghsgl_Modi = nullptr;
