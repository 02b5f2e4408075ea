/*
 * Confirms and then runs a balance recalculation for one party or for all parties of the
 * receivables or payables side. The dialog keeps no selection of its own: party and side are read
 * from the overview window, reached through a callable. FormActivate fills the two labels,
 * Validate checks the party and asks the question, and Confirm takes the start date from the ksrq
 * label that FormActivate filled.
 */
#include "PartyRecalcDialog.h"
#include "PartyOverview.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/sql/Prompt.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

QString Explanation(const QString& owed, const QString& settled)
{
    // The two-argument arg() replaces every %1 with owed and every %2 with settled in a single
    // pass.
    return QStringLiteral("通常情况下不需要重新计算%1款，由于未知原因出现期末%1金\n额与期初%1、本期%1、本期%2之间的"
                          "计算值不一致时，可以\n使用本功能重新计算期末%1金额。\n此功能只用于期末%1金额与期初%1、本期%1、"
                          "本期%2之间\n的计算值不一致的情况。")
        .arg(owed, settled);
}

} // namespace

// The overview callable is only stored here and not called, so constructing the dialog does not
// need the overview window to exist.
TPartyRecalcDialog::TPartyRecalcDialog(bool s, std::function<TPartyOverview&()> o, QWidget* parent)
    : TDialogForm(parent), suppliers(s), overview(std::move(o))
{
    const QString owed = suppliers ? QStringLiteral("应付") : QStringLiteral("应收");
    setWindowTitle(QStringLiteral("重新计算") + owed + QStringLiteral("款"));
    auto* column = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    ghsname = new QLabel;
    ghsname->setObjectName(QStringLiteral("ghsname"));
    ksrq = new QLabel;
    ksrq->setObjectName(QStringLiteral("ksrq"));
    fields->addWidget(new QLabel(suppliers ? QStringLiteral("供货商名称：") : QStringLiteral("客户名称：")), 0, 0);
    fields->addWidget(ghsname, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("开始计算日期：")), 1, 0);
    fields->addWidget(ksrq, 1, 1);
    column->addLayout(fields);
    auto* group = new QGroupBox(QStringLiteral("重新计算") + owed + QStringLiteral("款说明"));
    auto* text = new QVBoxLayout(group);
    text->addWidget(new QLabel(QStringLiteral("说明：")));
    text->addWidget(new QLabel(Explanation(owed, suppliers ? QStringLiteral("已付") : QStringLiteral("已收"))));
    column->addWidget(group);
    AddConfirmRow(column, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"), "btnExit");
    btnOK->setObjectName(QStringLiteral("btnSave"));
}

void TPartyRecalcDialog::FormActivate()
{
    const TPartyOverview& o = overview();
    // An empty party text stands for all parties, here and in Validate and Confirm alike.
    ghsname->setText(o.PartyText().isEmpty() ? QStringLiteral("所有") + o.Side().PartyWord() : o.PartyText());
    ksrq->setText(o.dates->tdate1->Text());
}

// A name typed in the overview but never picked names no party: refused
// before the question instead of reporting a recalculation that did nothing.
bool TPartyRecalcDialog::Validate()
{
    const TPartyOverview& o = overview();
    if (!o.PartyText().isEmpty() && o.PickedParty().isEmpty())
        return Refuse(nullptr, QStringLiteral("请选择") + o.Side().PartyWord() + QStringLiteral("！"));
    if (!AskYesNo(QStringLiteral("重新计算可能会修改期末应付金额，\r\n\r\n并且不可恢复。现在是否重新计算？"))) {
        reject();
        return false;
    }
    return true;
}

void TPartyRecalcDialog::Confirm()
{
    const TPartyOverview& o = overview();
    // An empty party key asks for all parties; Validate has already stopped a typed name without a
    // pick from arriving here as one.
    RecalcPartyBalances(o.Side().Kind(), o.PartyText().isEmpty() ? QString() : o.PickedParty(), ksrq->text());
    Comm::EditMode = QStringLiteral("1");
    ShowMsg(QStringLiteral("重新计算完成！"));
}
