/*
 * Binds the shared document window to kReceivableView; its dialog is looked up through
 * FormInstance only when the callable runs.
 */
#pragma once
#include "PartyDocWindow.h"
#include "TF_Yskdj_Sele.h"
#include "kit/WindowRegistry.h"

// 应收款登记
class TF_Yskdj : public TPartyDocWindow {
public:
    explicit TF_Yskdj(QWidget* parent = nullptr)
        : TPartyDocWindow(kReceivableView, []() -> TPartyDocDialog& { return FormInstance(F_Yskdj_Sele); }, parent)
    {
        setObjectName(QStringLiteral("TF_Yskdj"));
    }
};

inline TF_Yskdj* F_Yskdj = nullptr;
