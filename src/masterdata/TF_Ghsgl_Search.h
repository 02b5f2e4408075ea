/*
 * Passing false for the customer flag selects the supplier captions, object names and type table
 * in the base.
 */
#pragma once
#include "PartySearchDialog.h"

// 供货商查找 of the list TF_Ghsgl.
class TF_Ghsgl_Search : public TPartySearchDialog {
public:
    explicit TF_Ghsgl_Search(QWidget* parent = nullptr) : TPartySearchDialog(false, parent) { setObjectName(QStringLiteral("TF_Ghsgl_Search")); }

protected:
    TPartyListForm& List() override;
};

inline TF_Ghsgl_Search* F_Ghsgl_Search = nullptr;
