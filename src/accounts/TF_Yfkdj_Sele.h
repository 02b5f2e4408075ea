#pragma once
#include "PartyDocDialog.h"

// The add and modify dialog of the 应付款登记 window.
class TF_Yfkdj_Sele : public TPartyDocDialog {
public:
    explicit TF_Yfkdj_Sele(QWidget* parent = nullptr) : TPartyDocDialog(kPayableView, parent)
    {
        setObjectName(QStringLiteral("TF_Yfkdj_Sele"));
    }
};

inline TF_Yfkdj_Sele* F_Yfkdj_Sele = nullptr;
