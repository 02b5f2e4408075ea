/*
 * Joins the receivables overview and its recalculation dialog, each reaching the other through a
 * callable.
 */
#pragma once
#include "PartyOverview.h"
#include "TF_Yskgl_Js.h"
#include "kit/WindowRegistry.h"

// 应收款管理
class TF_Yskgl : public TPartyOverview {
public:
    explicit TF_Yskgl(QWidget* parent = nullptr)
        : TPartyOverview(kReceivablesSide, []() -> QWidget& { return FormInstance(F_Yskgl_Js); }, parent)
    {
        setObjectName(QStringLiteral("TF_Yskgl"));
    }
};

inline TF_Yskgl* F_Yskgl = nullptr;

// Defined here because the callable needs TF_Yskgl complete, and TF_Yskgl_Js.h only
// forward-declares it.
inline TF_Yskgl_Js::TF_Yskgl_Js(QWidget* parent)
    : TPartyRecalcDialog(false, []() -> TPartyOverview& { return FormInstance(F_Yskgl); }, parent)
{
    setObjectName(QStringLiteral("TF_Yskgl_Js"));
}
