/*
 * Fits the shared party search dialog to customers; the list it works on comes from the List()
 * override.
 */
#pragma once
#include "PartySearchDialog.h"

// 客户查找 of the list TF_Khgl.
class TF_Khgl_Search : public TPartySearchDialog {
public:
    explicit TF_Khgl_Search(QWidget* parent = nullptr) : TPartySearchDialog(true, parent) { setObjectName(QStringLiteral("TF_Khgl_Search")); }

protected:
    TPartyListForm& List() override;
};

inline TF_Khgl_Search* F_Khgl_Search = nullptr;
