#pragma once
#include "PartyDocDialog.h"

// The add and modify dialog of the 付款登记 window.
class TF_Yfkfk_Sele : public TPartyDocDialog {
public:
    explicit TF_Yfkfk_Sele(QWidget* parent = nullptr) : TPartyDocDialog(kPaymentView, parent)
    {
        setObjectName(QStringLiteral("TF_Yfkfk_Sele"));
    }
};

inline TF_Yfkfk_Sele* F_Yfkfk_Sele = nullptr;
