/*
 * Sets up the shared basket picker for assembly products; the behaviour itself lies in
 * TBasketPicker, which works from the kind given here.
 */
#include "TF_Cpjg_Add.h"
#include "CpjgPendingTab.h"
#include "TF_Cpjg.h"
#include "documents/BilledDocumentBook.h"

TF_Cpjg_Add* F_Cpjg_Add = nullptr;

namespace {

// window is a function because F_Cpjg is still null when this object is initialised; it must be
// read each time the picker needs the window.
const TBasketPickerKind kPicker{.book = &AssemblyBilledKind(),
                                .name = QStringLiteral("TF_Cpjg_Add"),
                                .caption = QStringLiteral("添加加工产品"),
                                .lineForm = QStringLiteral("TF_Cpjg_Sele"),
                                .addMode = QStringLiteral("cpjg_add"),
                                .modiMode = QStringLiteral("cpjg_modi"),
                                .pendingContext = QStringLiteral("cpjg_wsh"),
                                .pendingNumber = &TCpjgPendingTab::SelectedNumber,
                                .window = []() -> TBilledDocumentWindow* { return F_Cpjg; }};

} // namespace

TF_Cpjg_Add::TF_Cpjg_Add(QWidget* parent) : TBasketPicker(kPicker, parent) {}
