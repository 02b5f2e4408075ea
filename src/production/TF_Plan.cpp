#include "TF_Plan.h"
#include "PlanBook.h"
#include "PlanPendingTab.h"
#include "ProductEntry.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "documentwindow/BilledDocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "documentwindow/DocumentPrint.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include "report/Report.h"
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QMenu>
#include <QVBoxLayout>
#include <utility>

TF_Plan* F_Plan = nullptr;

namespace {

const QString kWord = QStringLiteral("plan");

} // namespace

TF_Plan::TF_Plan(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Plan"));
    setWindowTitle(QStringLiteral("计划制定"));
    resize(1000, 700);
    cxPage = AddPageControl(*this);
    BuildEntryTab();
    AddProductTabs(*this, QStringLiteral("生产计划单"), QStringLiteral("待审核计划单"));
    // F2 adds products to the new plan on either tab.
    Keys().Add(Qt::Key_F2, [this] { AddProducts(); });
    Keys().Add(Qt::Key_F5, [this] { Save(); });
}

TQuery& TF_Plan::EntryQuery() { return F_DataModule->Q(QStringLiteral("Q_Planlb")); }

QWidget* TF_Plan::BuildHeader()
{
    auto* box = new QWidget;
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    QLabel* title = CreateHeaderFields(*this, QStringLiteral("生产计划"));
    tJhrq = new TDateEdit;
    tJhrq->setObjectName(QStringLiteral("tJhrq"));
    tddh = new QLineEdit;
    tddh->setObjectName(QStringLiteral("tddh"));
    tddh->setMaxLength(32);
    g->addWidget(title, 0, 0, 1, 6, Qt::AlignHCenter);
    const std::pair<const char*, QWidget*> fields[] = {
        {"订单号：", tddh},     {"制定日期：", dateCg}, {"计划单号：", gldjh},
        {"生产部门：", comDept}, {"经办人：", comUser},  {"交货日期：", tJhrq}};
    int at = 0;
    for (const auto& [caption, field] : fields) {
        g->addWidget(new QLabel(QString::fromUtf8(caption)), 1 + at / 3, (at % 3) * 2);
        g->addWidget(field, 1 + at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    g->addWidget(new QLabel(QStringLiteral("备         注：")), 3, 0);
    g->addWidget(tnote, 3, 1, 1, 5);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    connect(dateCg, &TDateEdit::DateChanged, this, [this] {
        if (DateConfirmState == QLatin1String("0"))
            ConfirmFutureDate(*dateCg, DateConfirmState, QDate::currentDate());
    });
    connect(dateCg, &TDateEdit::CloseUp, this, [this] {
        if (DateConfirmState == QLatin1String("1"))
            dateCg->SetDateQuietly(QDate::currentDate());
        DateConfirmState = QStringLiteral("0");
    });
    connect(dateCg, &TDateEdit::Exited, this, [this] { DateExited(); });
    return box;
}

void TF_Plan::BuildEntryTab()
{
    cxTab1 = new QWidget;
    cxTab1->setObjectName(QStringLiteral("cxTab1"));
    auto* col = new QVBoxLayout(cxTab1);
    col->addWidget(BuildHeader());
    cxGridView = new TDataGrid(EntryQuery());
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    cxGridView->SetColumns(ProductEntryColumns(QStringLiteral("计划生产数量"), 90));
    cxGridView->SetAutoWidth(true);
    col->addWidget(cxGridView, 1);
    auto* row = new QHBoxLayout;
    btnAddOld = AddButton(row, "btnAddOld", QStringLiteral("产品添加(F2)"));
    AddProductEntryButtons(*row, *this);
    col->addLayout(row);
    connect(btnAddOld, &QPushButton::clicked, this, [this] { AddProducts(); });
    connect(cxGridView, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
}

QString TF_Plan::DocDate() const { return dateCg->Text(); }

void TF_Plan::FormActivate()
{
    DateConfirmState = QStringLiteral("0");
    cxPage->setCurrentIndex(0);
    dateCg->SetDateQuietly(QDate::currentDate());
    tJhrq->SetDateQuietly(QDate::currentDate().addDays(10));
    tddh->clear();
    tnote->clear();
    gldjh->setText(ProposeBilledNumber(PlanBilledKind(), DocDate()));
    openGridViewData(DocNo());
    setButtons();
    FillKeyedComboWhereAllLast(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                               QStringLiteral("where u_jy=0 and  u_cg<>0 and u_name<>'' and u_name is not null"),
                               QStringLiteral("id"), QStringLiteral("u_sn"));
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    FillKeyedComboWhereAllLast(comDept, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), QString(),
                               QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("de_sn"));
    comDept->setCurrentIndex(comDept->count() > 0 ? 0 : -1);
    for (const char* cost : {"jg_cb", "jg_zcb"}) {
        cxGridView->SetColumnVisible(QLatin1String(cost), Comm::ShowCostPrice);
        SetMoneyColumnFormat(*cxGridView, QLatin1String(cost));
    }
    SetQtyColumnFormat(*cxGridView, QStringLiteral("jg_sl"));
    pendingTab->ApplyFormats();
}

void TF_Plan::openGridViewData(const QString& djh)
{
    OpenOwnProducts(EntryQuery(), QStringLiteral("jxc_planlb"), djh);
}

void TF_Plan::setButtons()
{
    ShowLineButtons(EntryQuery(), *btnModi, *btnDel, *btnPrin);
}

void TF_Plan::AddProducts()
{
    PickProducts(*this, QStringLiteral("TF_Plan_Add"), kWord);
}

void TF_Plan::ModifyLine()
{
    ModifyOwnProduct(EntryQuery(), kWord, QStringLiteral("TF_Plan_Sele"), [this] { openGridViewData(DocNo()); });
}

void TF_Plan::DeleteLine()
{
    DeleteProductLine(*this, PlanBilledKind());
}

void TF_Plan::DateExited()
{
    if (DateConfirmState == QLatin1String("1"))
        dateCg->SetDateQuietly(QDate::currentDate());
    DateConfirmState = QStringLiteral("0");
    // The operator's products and materials follow the number of the date.
    gldjh->setText(RedateBilledDraft(PlanBilledKind(), DocNo(), DocDate()));
    openGridViewData(DocNo());
}

TPlanHeader TF_Plan::Header() const
{
    return {tddh->text(), tJhrq->Text(), ComboKey(comDept), comUser->currentText().isEmpty() ? QString() : ComboKey(comUser),
            tnote->text()};
}

bool TF_Plan::Save()
{
    const TPlanHeader header = Header();
    if (const QString refusal = PlanSaveRefusal(DocNo(), header); !refusal.isEmpty()) {
        ShowMsg(refusal);
        return false;
    }
    if (!AskYesNo(QStringLiteral("单据保存后不能再修改，是否确认保存？\r\n\r\n可以在计划查询中整单删除错误的单据！")))
        return false;
    const TStockSaved saved = SavePlanDraft(DocNo(), DocDate(), header);
    if (!saved.refusal.isEmpty()) {
        ShowMsg(saved.refusal);
        return false;
    }
    FormActivate();
    return true;
}

void TF_Plan::FillOpenVariables(TReport& report)
{
    TQuery& sums = OpenSelect(QStringLiteral("select sum(jg_sl),sum(jg_zcb) from jxc_planlb where gl_djh=?"), {DocNo()});
    const std::pair<const char*, QString> values[] = {
        {"comName", Comm::CompanyName},   {"comTele", Comm::CompanyTele},      {"comLxr", Comm::CompanyContact},
        {"comAddress", Comm::CompanyAddress}, {"uName", comUser->currentText()}, {"jhDate", DocDate()},
        {"tJhrq", tJhrq->Text()},         {"tNote", tnote->text().trimmed()}, {"tDdh", tddh->text().trimmed()},
        {"zsl", sums.Fields(0).AsString()}, {"zcb", sums.Fields(1).AsString()}};
    sums.Close();
    for (const auto& [name, value] : values)
        report.SetVariable(QLatin1String(name), value);
}

void TF_Plan::PrintOpen(TPrintOutput output)
{
    if (!EntryQuery().IsEmpty())
        PrintDocumentNumber(DocNo(), output, [this](TReport& r) { FillOpenVariables(r); }, this);
}

bool TF_Plan::FormCloseQuery()
{
    return CloseUnsavedProducts(PlanBilledKind(), EntryQuery(), DocNo(), [this] { return Save(); });
}

void TF_Plan::FormClose()
{
    EntryQuery().Close();
    pendingTab->CloseQueries();
}
