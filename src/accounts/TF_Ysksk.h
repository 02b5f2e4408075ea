/*
 * Binds the shared document window to kCollectionView; its dialog is looked up through
 * FormInstance only when the callable runs.
 */
#pragma once
#include "PartyDocWindow.h"
#include "TF_Ysksk_Sele.h"
#include "kit/WindowRegistry.h"

// 收款登记
class TF_Ysksk : public TPartyDocWindow {
public:
    explicit TF_Ysksk(QWidget* parent = nullptr)
        : TPartyDocWindow(kCollectionView, []() -> TPartyDocDialog& { return FormInstance(F_Ysksk_Sele); }, parent)
    {
        setObjectName(QStringLiteral("TF_Ysksk"));
    }
};

inline TF_Ysksk* F_Ysksk = nullptr;
