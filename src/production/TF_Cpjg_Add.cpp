#include "TF_Cpjg_Add.h"
#include "CpjgPendingTab.h"
#include "ProductEntry.h"
#include "TF_Cpjg.h"
#include "datalayer/Comm.h"
#include "datalayer/Prompt.h"
#include "documentwindow/BilledDocumentBook.h"
#include "documentwindow/DocumentBook.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>

TF_Cpjg_Add* F_Cpjg_Add = nullptr;

namespace {

const TBasketPickerKind kPicker{&AssemblyBilledKind(), QStringLiteral("添加加工产品"), QStringLiteral("TF_Cpjg_Sele"),
                                QStringLiteral("cpjg_add"), QStringLiteral("cpjg_modi")};

} // namespace

TF_Cpjg_Add::TF_Cpjg_Add(QWidget* parent) : TBasketPicker(kPicker, parent)
{
    setObjectName(QStringLiteral("TF_Cpjg_Add"));
}

bool TF_Cpjg_Add::Pending() { return Comm::DocContext == QLatin1String("cpjg_wsh"); }

QString TF_Cpjg_Add::TargetNumber() const
{
    if (Pending())
        return TCpjgPendingTab::SelectedNumber();
    return F_Cpjg ? F_Cpjg->DocNo() : QString();
}

bool TF_Cpjg_Add::MoveBasket() { return MoveBasketFor(AssemblyBilledKind(), Pending(), TargetNumber(), F_Cpjg); }
