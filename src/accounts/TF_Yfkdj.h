/*
 * Binds the shared document window to kPayableView; its dialog is looked up through FormInstance
 * only when the callable runs.
 */
#pragma once
#include "PartyDocWindow.h"
#include "TF_Yfkdj_Sele.h"
#include "kit/WindowRegistry.h"

// 应付款登记
class TF_Yfkdj : public TPartyDocWindow {
public:
    explicit TF_Yfkdj(QWidget* parent = nullptr)
        : TPartyDocWindow(kPayableView, []() -> TPartyDocDialog& { return FormInstance(F_Yfkdj_Sele); }, parent)
    {
        setObjectName(QStringLiteral("TF_Yfkdj"));
    }
};

inline TF_Yfkdj* F_Yfkdj = nullptr;
