/*
 * Binds the shared document window to kPaymentView; its dialog is looked up through FormInstance
 * only when the callable runs.
 */
#pragma once
#include "PartyDocWindow.h"
#include "TF_Yfkfk_Sele.h"
#include "kit/WindowRegistry.h"

// 付款登记
class TF_Yfkfk : public TPartyDocWindow {
public:
    explicit TF_Yfkfk(QWidget* parent = nullptr)
        : TPartyDocWindow(kPaymentView, []() -> TPartyDocDialog& { return FormInstance(F_Yfkfk_Sele); }, parent)
    {
        setObjectName(QStringLiteral("TF_Yfkfk"));
    }
};

inline TF_Yfkfk* F_Yfkfk = nullptr;
