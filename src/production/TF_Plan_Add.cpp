#include "TF_Plan_Add.h"
#include "PlanPendingTab.h"
#include "ProductEntry.h"
#include "TF_Plan.h"
#include "datalayer/Comm.h"
#include "datalayer/Prompt.h"
#include "documentwindow/BilledDocumentBook.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>

TF_Plan_Add* F_Plan_Add = nullptr;

namespace {

// The goods most often planned come first.
const TBasketPickerKind kPicker{&PlanBilledKind(),          QStringLiteral("添加计划产品"), QStringLiteral("TF_Plan_Sele"),
                                QStringLiteral("plan_add"), QStringLiteral("plan_modi"),   QStringLiteral("a.g_jgpl desc,a.g_sn")};

} // namespace

TF_Plan_Add::TF_Plan_Add(QWidget* parent) : TBasketPicker(kPicker, parent)
{
    setObjectName(QStringLiteral("TF_Plan_Add"));
}

bool TF_Plan_Add::Pending() { return Comm::DocContext == QLatin1String("plan_wsh"); }

QString TF_Plan_Add::TargetNumber() const
{
    if (Pending())
        return TPlanPendingTab::SelectedNumber();
    return F_Plan ? F_Plan->DocNo() : QString();
}

bool TF_Plan_Add::MoveBasket() { return MoveBasketFor(PlanBilledKind(), Pending(), TargetNumber(), F_Plan); }
