/*
 * Edits the planned quantity of one product and writes it to the place Comm::EditMode selects.
 * Activation shows the goods named by Comm::DialogValue and proposes a quantity, Validate refuses
 * one that is not positive, and Confirm passes it to the matching document function. EditMode and
 * DialogValue are shared state that must be set before the dialog opens and stay unchanged until
 * it is confirmed. The record being changed is the current one of the basket, entry or pending
 * query, so that selection must hold as well.
 */
#include "TF_Plan_Sele.h"
#include "PlanPendingTab.h"
#include "TF_Plan.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documentwindow/BasketPicker.h"
#include "documents/BilledDocumentBook.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLatin1String>
#include <QVBoxLayout>
#include <utility>

TF_Plan_Sele* F_Plan_Sele = nullptr;

namespace {

bool Mode(const char* word) { return Comm::EditMode == QLatin1String(word); }

// Reads the id of the query's current record; moving the cursor beforehand would direct the change
// to another line.
qint64 RowId(TQuery& q) { return q.FieldByName(QStringLiteral("id")).AsInteger(); }

} // namespace

TF_Plan_Sele::TF_Plan_Sele(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Plan_Sele"));
    setWindowTitle(QStringLiteral("计划产品设置"));
    resize(420, 380);
    auto* col = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("商品信息"));
    auto* form = new QFormLayout(group);
    // Each entry holds the address of a label member, so the loop below both creates the label and
    // stores it in the form. A label left out of this table would stay uninitialised, and
    // FormActivate writes to all eight.
    const struct {
        const char* caption;
        const char* name;
        QLabel** label;
    } labels[] = {{"商品编号：", "gsn", &gsn},       {"商品名称：", "gname", &gname},       {"规格型号：", "ggname", &ggname},
                  {"单位：", "dwname", &dwname},     {"生产厂商：", "gsccs", &gsccs},       {"颜色：", "colorname", &colorname},
                  {"当前库存：", "gkc", &gkc},       {"备注：", "gbz", &gbz}};
    for (const auto& l : labels) {
        *l.label = new QLabel;
        (*l.label)->setObjectName(QLatin1String(l.name));
        form->addRow(QString::fromUtf8(l.caption), *l.label);
    }
    col->addWidget(group);
    auto* qty = new QFormLayout;
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    qty->addRow(QStringLiteral("计划生产数量："), tsl);
    col->addLayout(qty);
    col->addStretch();
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
}

void TF_Plan_Sele::FormActivate()
{
    TQuery& goods = OpenSelect(QStringLiteral("select * from jxc_goods where g_sn=?"), {Comm::DialogValue});
    const std::pair<QLabel*, const char*> fields[] = {{gsn, "g_sn"},          {gname, "g_name"},   {ggname, "gg_name"},
                                                      {dwname, "dw_name"},    {gsccs, "g_sccs"},   {colorname, "color_name"},
                                                      {gkc, "g_kc"},          {gbz, "g_bz"}};
    for (const auto& [label, field] : fields)
        label->setText(goods.FieldByName(QLatin1String(field)).AsString());
    goods.Close();
    // Adding has no earlier line, so start stays null and 1 is proposed. The other modes show the
    // stored quantity: a basket row with ts_sl 12 opens with 12.
    TQuery* start = Mode("plan_modi") ? &TBasketPicker::Basket()
        : Mode("plan")                ? &TF_Plan::EntryQuery()
        : Mode("plan_wsh")            ? &TPlanPendingTab::List()
                                      : nullptr;
    // The basket keeps the quantity under another column name than the entry and pending lines do.
    const char* field = Mode("plan_modi") ? "ts_sl" : "jg_sl";
    tsl->SetValue(start ? start->FieldByName(QLatin1String(field)).AsFloat() : 1);
    SetQtyEditFormat(*tsl);
    tsl->setFocus();
}

bool TF_Plan_Sele::Validate()
{
    // Refuse runs only when the test fails, so 0 and -2 are turned away with the message and 0.5
    // passes.
    return tsl->Value() > 0 || Refuse(tsl, QStringLiteral("数量必须大于0，重新输入！"));
}

void TF_Plan_Sele::Confirm()
{
    // A plan line gives just its quantity here; the entry's other two values stay 0 and empty.
    const TBilledEntry entry{tsl->Value(), 0, QString()};
    QString refusal;
    if (Mode("plan_add"))
        refusal = StageBilledProduct(PlanBilledKind(), Comm::DialogValue, entry);
    else if (Mode("plan_modi"))
        refusal = RestageBilledProduct(PlanBilledKind(), RowId(TBasketPicker::Basket()), entry);
    else if (Mode("plan") && F_Plan)
        refusal = ChangeOwnProduct(PlanBilledKind(), RowId(TF_Plan::EntryQuery()), F_Plan->DocNo(), entry);
    else if (Mode("plan_wsh"))
        refusal = ChangePendingProduct(PlanBilledKind(), RowId(TPlanPendingTab::List()),
                                       TPlanPendingTab::SelectedNumber(), entry);
    // An empty text means the change went through. A refusal normally points at the quantity
    // field, but for a plan approved in the meantime no other quantity would help, so no field is
    // named.
    if (!refusal.isEmpty())
        throw Refusal{refusal == kApprovedMeanwhile ? nullptr : tsl, refusal};
}
