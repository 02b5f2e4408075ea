#pragma once
#include "PartyDocDialog.h"

// The add and modify dialog of the 收款登记 window.
class TF_Ysksk_Sele : public TPartyDocDialog {
public:
    explicit TF_Ysksk_Sele(QWidget* parent = nullptr) : TPartyDocDialog(kCollectionView, parent)
    {
        setObjectName(QStringLiteral("TF_Ysksk_Sele"));
    }
};

inline TF_Ysksk_Sele* F_Ysksk_Sele = nullptr;
