/*
 * Supplies the fixed settings that turn the general basket picker into the one for plan products.
 * The settings name the line dialog and the edit modes it is opened with, so the mode words must
 * match those TF_Plan_Sele compares.
 */
#include "TF_Plan_Add.h"
#include "PlanPendingTab.h"
#include "TF_Plan.h"
#include "documents/BilledDocumentBook.h"

TF_Plan_Add* F_Plan_Add = nullptr;

namespace {

// Built during static initialisation, before a plan window exists; the lambda therefore reads
// F_Plan at each call instead of storing its value now.
const TBasketPickerKind kPicker{.book = &PlanBilledKind(),
                                .name = QStringLiteral("TF_Plan_Add"),
                                .caption = QStringLiteral("添加计划产品"),
                                .lineForm = QStringLiteral("TF_Plan_Sele"),
                                .addMode = QStringLiteral("plan_add"),
                                .modiMode = QStringLiteral("plan_modi"),
                                .pendingContext = QStringLiteral("plan_wsh"),
                                .pendingNumber = &TPlanPendingTab::SelectedNumber,
                                .window = []() -> TBilledDocumentWindow* { return F_Plan; },
                                // The goods most often planned come first.
                                .goodsOrder = QStringLiteral("a.g_jgpl desc,a.g_sn"),
                                .searchCaption = QStringLiteral("输入配料编号或名称查询："),
                                .hints = {QStringLiteral("请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品")}};

} // namespace

TF_Plan_Add::TF_Plan_Add(QWidget* parent) : TBasketPicker(kPicker, parent) {}
