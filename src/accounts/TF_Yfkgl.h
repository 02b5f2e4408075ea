/*
 * Joins the payables overview and its recalculation dialog, each reaching the other through a
 * callable.
 */
#pragma once
#include "PartyOverview.h"
#include "TF_Yfkgl_Js.h"
#include "kit/WindowRegistry.h"

// 应付款管理
class TF_Yfkgl : public TPartyOverview {
public:
    explicit TF_Yfkgl(QWidget* parent = nullptr)
        : TPartyOverview(kPayablesSide, []() -> QWidget& { return FormInstance(F_Yfkgl_Js); }, parent)
    {
        setObjectName(QStringLiteral("TF_Yfkgl"));
    }
};

inline TF_Yfkgl* F_Yfkgl = nullptr;

// Defined here because the callable needs TF_Yfkgl complete, and TF_Yfkgl_Js.h only
// forward-declares it.
inline TF_Yfkgl_Js::TF_Yfkgl_Js(QWidget* parent)
    : TPartyRecalcDialog(true, []() -> TPartyOverview& { return FormInstance(F_Yfkgl); }, parent)
{
    setObjectName(QStringLiteral("TF_Yfkgl_Js"));
}
