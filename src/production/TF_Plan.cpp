/*
 * Provides the window in which a production plan is drawn up and saved as a draft, built on
 * TBilledDocumentWindow. kWindow gives the base its captions, query and form names, while this
 * class adds the order number, the delivery date and the saving. Header() collects the fields for
 * both the checks and the save. FormActivate() starts a new document and also runs after a
 * successful save, which leaves the window ready for the next plan.
 */
#include "TF_Plan.h"
#include "PlanBook.h"
#include "PlanPendingTab.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/BilledDocumentBook.h"
#include "kit/DateEdit.h"
#include "kit/KeyedCombo.h"
#include <QDate>
#include <QGridLayout>
#include <utility>

TF_Plan* F_Plan = nullptr;

namespace {

// EntryQuery() takes its query name from here too, so the base and the static accessor stay on the
// same query.
const TBilledWindowKind kWindow{.book = &PlanBilledKind(),
                                .name = QStringLiteral("TF_Plan"),
                                .caption = QStringLiteral("计划制定"),
                                .title = QStringLiteral("生产计划"),
                                .word = QStringLiteral("plan"),
                                .entryQuery = QStringLiteral("Q_Planlb"),
                                .entryCaption = QStringLiteral("生产计划单"),
                                .pendingCaption = QStringLiteral("待审核计划单"),
                                .addCaption = QStringLiteral("产品添加(F2)"),
                                .pickerForm = QStringLiteral("TF_Plan_Add"),
                                .lineForm = QStringLiteral("TF_Plan_Sele"),
                                .quantityCaption = QStringLiteral("计划生产数量"),
                                .quantityWidth = 90};

} // namespace

TF_Plan::TF_Plan(QWidget* parent) : TBilledDocumentWindow(kWindow, parent)
{
    // BuildHeader() runs before BuildEntryTab() and creates tddh and tJhrq, which FormActivate()
    // and Header() use without a null test. It also places fields that the base must already have
    // made.
    QHBoxLayout& buttons = BuildEntryTab(BuildHeader(), {});
    pendingTab = new TPlanPendingTab(*this);
    AddTabs(buttons, *pendingTab);
    // F2 adds products to the new plan on either tab.
    Keys().Add(Qt::Key_F2, [this] { AddProducts(); });
}

TQuery& TF_Plan::EntryQuery() { return F_DataModule->Q(kWindow.entryQuery); }

QWidget* TF_Plan::BuildHeader()
{
    auto* box = new QWidget;
    QGridLayout* g = HeaderGrid(box);
    tJhrq = new TDateEdit;
    tJhrq->setObjectName(QStringLiteral("tJhrq"));
    tddh = new QLineEdit;
    tddh->setObjectName(QStringLiteral("tddh"));
    tddh->setMaxLength(32);
    g->addWidget(Title(), 0, 0, 1, 6, Qt::AlignHCenter);
    const std::pair<const char*, QWidget*> fields[] = {
        {"订单号：", tddh},     {"制定日期：", dateCg}, {"计划单号：", gldjh},
        {"生产部门：", comDept}, {"经办人：", comUser},  {"交货日期：", tJhrq}};
    int at = 0;
    for (const auto& [caption, field] : fields) {
        // Three pairs of caption and field go on a row. The fifth pair, at = 4, lands in row 1 + 4
        // / 3 = 2 with its caption in column 2 and its field in column 3.
        g->addWidget(new QLabel(QString::fromUtf8(caption)), 1 + at / 3, (at % 3) * 2);
        g->addWidget(field, 1 + at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    // Row 3 is the first one free below the six pairs; a seventh pair would collide with the note.
    g->addWidget(new QLabel(QStringLiteral("备         注：")), 3, 0);
    g->addWidget(tnote, 3, 1, 1, 5);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    return box;
}

void TF_Plan::FormActivate()
{
    StartDocument();
    // The delivery date is proposed ten days ahead: a plan started on 1 May shows 11 May.
    tJhrq->SetDateQuietly(QDate::currentDate().addDays(10));
    tddh->clear();
    openGridViewData(DocNo());
    setButtons();
    FillKeyedComboWhereAllLast(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                               QStringLiteral("where u_jy=0 and  u_cg<>0 and u_name<>'' and u_name is not null"),
                               QStringLiteral("id"), QStringLiteral("u_sn"));
    // An empty list gives -1, which leaves the box without a selection.
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    FillKeyedComboWhereAllLast(comDept, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), QString(),
                               QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("de_sn"));
    comDept->setCurrentIndex(comDept->count() > 0 ? 0 : -1);
    FormatEntryGrid();
    pendingTab->ApplyFormats();
    // The plan's print carries the unit and material costs on every line.
    btnPrin->setEnabled(Comm::ShowCostPrice);
    pendingTab->btn_ChaKan->setEnabled(Comm::ShowCostPrice);
}

TPlanHeader TF_Plan::Header() const
{
    // With no person shown an empty key is passed on, without asking Key() for one.
    return {tddh->text(), tJhrq->Text(), Key(comDept), comUser->currentText().isEmpty() ? QString() : Key(comUser),
            tnote->text()};
}

bool TF_Plan::Save()
{
    // Taken once, so that the checks and the save work on the same header.
    const TPlanHeader header = Header();
    QString refusal = PlanSaveRefusal(DocNo(), header);
    // The period is tested when the first check has passed, so the user sees one reason at a time.
    // Both tests come before the question, which spares the user confirming a plan that they would
    // refuse.
    if (refusal.isEmpty())
        refusal = ClosedPeriodRefusal(DocDate());
    if (!refusal.isEmpty()) {
        ShowMsg(refusal);
        return false;
    }
    if (!AskYesNo(QStringLiteral("单据保存后不能再修改，是否确认保存？\r\n\r\n可以在计划查询中整单删除错误的单据！")))
        return false;
    const TStockSaved saved = SavePlanDraft(DocNo(), DocDate(), header);
    // The save can still refuse after the question. FormActivate() is then not reached, so the
    // entries stay in the window for correction.
    if (!saved.refusal.isEmpty()) {
        ShowMsg(saved.refusal);
        return false;
    }
    FormActivate();
    return true;
}

TOpenVariables TF_Plan::OpenVariables()
{
    // Sums without a group by yield one row even for a document without lines, so the fields are
    // read with no test for an empty result.
    TQuery& sums = OpenSelect(QStringLiteral("select sum(jg_sl),sum(jg_zcb) from jxc_planlb where gl_djh=?"), {DocNo()});
    // jhDate carries the document date, while the delivery date goes under tJhrq. The sums are
    // taken as text before the query is closed.
    TOpenVariables values{{"uName", comUser->currentText()},       {"jhDate", DocDate()},
                          {"tJhrq", tJhrq->Text()},                {"tNote", tnote->text().trimmed()},
                          {"tDdh", tddh->text().trimmed()},        {"zsl", sums.Fields(0).AsString()},
                          {"zcb", sums.Fields(1).AsString()}};
    sums.Close();
    return values;
}
