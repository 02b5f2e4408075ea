/*
 * Records the scrapping of a quantity of one assembled product. The dialog works on the current
 * row of Q_Scjgd3, which must be open and positioned on the line before it is shown. FormActivate
 * copies that row into the labels, Validate checks the quantity and asks the user, and Confirm
 * records it.
 */
#include "TF_Cpjg_Bf.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include <QFormLayout>
#include <QLatin1String>
#include <QVBoxLayout>
#include <utility>

TF_Cpjg_Bf* F_Cpjg_Bf = nullptr;

namespace {

TQuery& Documents() { return F_DataModule->Q(QStringLiteral("Q_Scjgd3")); }

} // namespace

TF_Cpjg_Bf::TF_Cpjg_Bf(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_Cpjg_Bf"));
    setWindowTitle(QStringLiteral("产品报废"));
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Holds the addresses of the members because the loop below creates each label and stores it
    // through them.
    const std::pair<QLabel**, const char*> labels[] = {
        {&gsn, "gsn"},       {&gname, "gname"},         {&ggname, "ggname"}, {&dwname, "dwname"},
        {&dename, "dename"}, {&colorname, "colorname"}, {&scsl, "scsl"},     {&jgnote, "jgnote"}};
    // Matched to labels by position through i, so both lists need the same order and length.
    const char* captions[] = {"商品编号：", "商品名称：", "规格型号：", "单位：", "生产部门：", "颜色：", "生产数量：", "备注："};
    int i = 0;
    for (const auto& [label, name] : labels) {
        *label = new QLabel;
        (*label)->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(captions[i++]), *label);
    }
    tsl = new TCurrencyEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->SetMaxLength(9);
    form->addRow(QStringLiteral("报废数量："), tsl);
    col->addLayout(form);
    auto* note = new QLabel(QStringLiteral("注：产品报废将使该产品的配料同步报废。"));
    note->setStyleSheet(QStringLiteral("color: red;"));
    col->addWidget(note);
    AddConfirmRow(col, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    resize(360, 340);
}

// Read from the query at each call and not kept, so the query must stay on the same row from
// display to confirmation.
qint64 TF_Cpjg_Bf::LineId() const { return Documents().FieldByName(QStringLiteral("id")).AsInteger(); }

void TF_Cpjg_Bf::FormActivate()
{
    TQuery& q = Documents();
    const std::pair<QLabel*, const char*> fields[] = {
        {gsn, "g_sn"},       {gname, "g_name"},         {ggname, "gg_name"}, {dwname, "dw_name"},
        {dename, "de_name"}, {colorname, "color_name"}, {scsl, "jg_sl"},     {jgnote, "jg_note"}};
    for (const auto& [label, field] : fields)
        label->setText(q.FieldByName(QLatin1String(field)).AsString());
    // The quantity keeps what was entered last time.
    SetQtyEditFormat(*tsl);
    tsl->setFocus();
}

bool TF_Cpjg_Bf::Validate()
{
    // A bad quantity is refused before the question is asked, so the user only confirms what
    // passed the check.
    if (const QString refusal = AssemblyScrapRefusal(LineId(), tsl->Value()); !refusal.isEmpty())
        return Refuse(tsl, refusal);
    return AskYesNo(QStringLiteral("您的操作将报废当前选择的产品，确认吗？"));
}

void TF_Cpjg_Bf::Confirm()
{
    // Recording can still refuse after Validate has passed. The exception carries the quantity
    // field along with the message, the same pair Validate hands to Refuse.
    if (const QString refusal = RecordAssemblyScrap(LineId(), tsl->Value()); !refusal.isEmpty())
        throw Refusal{tsl, refusal};
}
