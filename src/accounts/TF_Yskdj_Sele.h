#pragma once
#include "PartyDocDialog.h"

// The add and modify dialog of the 应收款登记 window.
class TF_Yskdj_Sele : public TPartyDocDialog {
public:
    explicit TF_Yskdj_Sele(QWidget* parent = nullptr) : TPartyDocDialog(kReceivableView, parent)
    {
        setObjectName(QStringLiteral("TF_Yskdj_Sele"));
    }
};

inline TF_Yskdj_Sele* F_Yskdj_Sele = nullptr;
