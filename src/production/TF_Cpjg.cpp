#include "TF_Cpjg.h"
#include "CpjgPendingTab.h"
#include "ProductEntry.h"
#include "datalayer/AssemblyPosting.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "datalayer/Rights.h"
#include "datalayer/SqlFunctions.h"
#include "datalayer/Withdrawal.h"
#include "documentwindow/BilledDocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "documentwindow/DocumentPrint.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/KeyedCombo.h"
#include "kit/PickBack.h"
#include "kit/SlotGuard.h"
#include "kit/TextGuard.h"
#include "kit/WindowRegistry.h"
#include "report/Report.h"
#include <QDate>
#include <utility>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QVBoxLayout>

TF_Cpjg* F_Cpjg = nullptr;

namespace {

const QString kAddDepartment = QStringLiteral("添加新部门...");
const QString kWord = QStringLiteral("cpjg");

} // namespace

TF_Cpjg::TF_Cpjg(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Cpjg"));
    setWindowTitle(QStringLiteral("产品加工"));
    resize(1000, 700);
    cxPage = AddPageControl(*this);
    BuildEntryTab();
    AddProductTabs(*this, QStringLiteral("产品加工单"), QStringLiteral("待审核生产加工单"));
    BuildKeys();
}

const TBilledKind& TF_Cpjg::Kind() { return AssemblyBilledKind(); }

TQuery& TF_Cpjg::EntryQuery() { return F_DataModule->Q(QStringLiteral("Q_Scjgdlb")); }

QWidget* TF_Cpjg::BuildHeader()
{
    auto* box = new QWidget;
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    QLabel* title = CreateHeaderFields(*this, QStringLiteral("产品加工单"));
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    g->addWidget(title, 0, 0, 1, 6, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("收货仓库：")), 1, 0);
    g->addWidget(comCk, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("开单日期：")), 1, 2);
    g->addWidget(dateCg, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("单号：")), 1, 4);
    g->addWidget(gldjh, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("生产部门：")), 2, 0);
    g->addWidget(comDept, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("经办人：")), 2, 2);
    g->addWidget(comUser, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("备注：")), 2, 4);
    g->addWidget(tnote, 2, 5);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    connect(comDept, &QComboBox::activated, this, [this] { DepartmentChosen(); });
    connect(dateCg, &TDateEdit::DateChanged, this, [this] { DateChanged(); });
    connect(dateCg, &TDateEdit::CloseUp, this, [this] { DateCloseUp(); });
    connect(dateCg, &TDateEdit::Exited, this, [this] { DateExited(); });
    return box;
}

void TF_Cpjg::BuildEntryTab()
{
    cxTab1 = new QWidget;
    cxTab1->setObjectName(QStringLiteral("cxTab1"));
    auto* col = new QVBoxLayout(cxTab1);
    col->addWidget(BuildHeader());
    cxGridView = new TDataGrid(EntryQuery());
    cxGridView->setObjectName(QStringLiteral("cxGrid"));
    cxGridView->SetColumns(ProductEntryColumns(QStringLiteral("生产数量"), 80)
                           << Column(QStringLiteral("jg_ddh"), QStringLiteral("订单号"), 100));
    cxGridView->SetAutoWidth(true);
    col->addWidget(cxGridView, 1);
    auto* row = new QHBoxLayout;
    btnAddOld = AddButton(row, "btnAddOld", QStringLiteral("加工产品添加(F2)"));
    btnAddNew = AddButton(row, "btnAddNew", QStringLiteral("导入生产计划单(F9)"));
    AddProductEntryButtons(*row, *this);
    col->addLayout(row);
    connect(btnAddOld, &QPushButton::clicked, this, [this] { AddProducts(); });
    connect(btnAddNew, &QPushButton::clicked, this, [this] { ImportPlan(); });

    gridMenu = new QMenu(this);
    gridMenu->addAction(QStringLiteral("加工产品添加(&W)"), this, [this] { AddProducts(); });
    gridMenu->addAction(QStringLiteral("修改商品(&X)"), this, [this] { ModifyLine(); });
    gridMenu->addAction(QStringLiteral("删除商品(&Y)"), this, [this] { DeleteLine(); });
    QMenu* print = gridMenu->addMenu(QStringLiteral("打印单据(&Z)"));
    print->addAction(QStringLiteral("打印单据(&X)"), this, [this] { PrintOpen(TPrintOutput::Print); });
    print->addAction(QStringLiteral("预览单据(&Z)"), this, [this] { PrintOpen(TPrintOutput::Preview); });
    connect(gridMenu, &QMenu::aboutToShow, this,
            [print] { print->setEnabled(!IsTrueText(Comm::Param_cs_bcqdy)); });
    connect(cxGridView, &TDataGrid::ContextMenuRequested, this, [this](const QPoint& at) { gridMenu->popup(at); });
    connect(cxGridView, &TDataGrid::RowDoubleClicked, this, [this] { ModifyLine(); });
}

void TF_Cpjg::BuildKeys()
{
    Keys().Add(Qt::Key_F2, [this] {
        if (cxPage->currentIndex() == 0)
            AddProducts();
        else
            pendingTab->Search();
    });
    Keys().Add(Qt::Key_F5, [this] { Save(); });
    Keys().Add(Qt::Key_F9, [this] {
        if (cxPage->currentIndex() == 0)
            ImportPlan();
    });
}

void TF_Cpjg::ImportPlan()
{
    if (FormClassExists(QStringLiteral("TF_Cpjg_Import")))
        ShowFormModal(QStringLiteral("TF_Cpjg_Import"));
}

QString TF_Cpjg::DocDate() const { return dateCg->Text(); }

QString TF_Cpjg::WarehouseKey() const { return ComboKey(comCk); }

void TF_Cpjg::FillUsers(QComboBox& combo)
{
    FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                               QStringLiteral("where u_jy=0 and  u_cg<>0"), QStringLiteral("id"), QStringLiteral("u_sn"));
}

void TF_Cpjg::FillDepartments(QComboBox& combo)
{
    FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), kAddDepartment,
                               QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("de_sn"));
}

void TF_Cpjg::FillWarehouses()
{
    FillWarehouseCombo(*comCk);
    comCk->setCurrentIndex(comCk->findText(GetDefaultWarehouseName()));
    if (comCk->currentIndex() < 0 && comCk->count() > 0)
        comCk->setCurrentIndex(0);
    comCk->setEnabled(true);
}

void TF_Cpjg::FormActivate()
{
    if (PrintFlag == QLatin1String("1")) {
        PrintFlag = QStringLiteral("0");
        return;
    }
    DateConfirmState = QStringLiteral("0");
    cxPage->setCurrentIndex(0);
    btnModi->hide();
    btnDel->hide();
    btnPrin->hide();
    Comm::DocContext = kWord;
    dateCg->SetDateQuietly(QDate::currentDate());
    tnote->clear();
    const QString number = ProposeBilledNumber(Kind(), DocDate());
    gldjh->setText(number);
    // An unsaved document is never resumed.
    DiscardOwnBilled(Kind(), number);
    openGridViewData(number);
    FillUsers(*comUser);
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    FillWarehouses();
    FillDepartments(*comDept);
    comDept->setCurrentIndex(comDept->count() > 0 ? 0 : -1);
    ApplyRights();
}

void TF_Cpjg::ApplyRights()
{
    btnPrin->setEnabled(HasRight(QStringLiteral("qtcz"), 15));
    cxPage->setTabVisible(1, HasRight(QStringLiteral("rcgl"), 2));
    for (const char* cost : {"jg_cb", "jg_zcb"})
        cxGridView->SetColumnVisible(QString::fromLatin1(cost), Comm::ShowCostPrice);
    pendingTab->ApplyRights();
    SetMoneyColumnFormat(*cxGridView, QStringLiteral("jg_cb"));
    SetMoneyColumnFormat(*cxGridView, QStringLiteral("jg_zcb"));
    SetQtyColumnFormat(*cxGridView, QStringLiteral("jg_sl"));
}

void TF_Cpjg::openGridViewData(const QString& djh)
{
    OpenOwnProducts(EntryQuery(), QStringLiteral("jxc_scjgdlb"), djh);
}

void TF_Cpjg::setButtons()
{
    const bool lines = ShowLineButtons(EntryQuery(), *btnModi, *btnDel, *btnPrin);
    // The receiving warehouse is fixed once lines exist.
    comCk->setEnabled(!lines);
}

void TF_Cpjg::setShList() { pendingTab->setShList(); }

bool TF_Cpjg::checkDj(const QString& djh) { return ApproveAssembly(djh); }

void TF_Cpjg::HeaderChanged(const QString& number)
{
    pendingTab->Relocate(number);
    // The changed document may have taken the number shown.
    gldjh->setText(KeepBilledNumberOwn(Kind(), DocNo(), DocDate()));
    openGridViewData(DocNo());
    setButtons();
}

void TF_Cpjg::AddProducts()
{
    // The assembly's context stays after the picker closes.
    Comm::DocContext = kWord;
    PickProducts(*this, QStringLiteral("TF_Cpjg_Add"), kWord);
}

void TF_Cpjg::ModifyLine()
{
    ModifyOwnProduct(EntryQuery(), kWord, QStringLiteral("TF_Cpjg_Sele"), [this] { openGridViewData(DocNo()); });
}

void TF_Cpjg::DeleteLine()
{
    DeleteProductLine(*this, Kind());
}

void TF_Cpjg::DepartmentChosen()
{
    if (comDept->currentText() != kAddDepartment)
        return;
    comDept->setCurrentIndex(-1);
    if (FormClassExists(QStringLiteral("TF_Dept")))
        ShowPickerFor(*FormByClass(QStringLiteral("TF_Dept")), kWord);
}

void TF_Cpjg::DateChanged()
{
    if (DateConfirmState == QLatin1String("1") || DateConfirmState == QLatin1String("2"))
        return;
    ConfirmFutureDate(*dateCg, DateConfirmState, QDate::currentDate());
}

void TF_Cpjg::DateCloseUp()
{
    if (DateConfirmState == QLatin1String("1"))
        dateCg->SetDateQuietly(QDate::currentDate());
    DateConfirmState = QStringLiteral("0");
}

void TF_Cpjg::DateExited()
{
    DateCloseUp();
    if (DocDate().isEmpty())
        return;
    // The operator's products and materials follow the number of the date.
    gldjh->setText(RedateBilledDraft(Kind(), DocNo(), DocDate()));
    openGridViewData(DocNo());
}

bool TF_Cpjg::SaveChecks()
{
    const struct {
        bool missing;
        const char* refusal;
    } checks[] = {{OwnProductCount(Kind(), DocNo()) == 0, "单据中没有业务发生，不能保存！"},
                  {comUser->currentIndex() < 0, "请选择经办人！"},
                  {comCk->currentIndex() < 0, "请选择仓库！"},
                  {comDept->currentIndex() < 0 || ComboKey(comDept) == QLatin1String("-1"), "请选择生产部门！"}};
    for (const auto& c : checks)
        if (c.missing) {
            ShowMsg(QString::fromUtf8(c.refusal));
            return false;
        }
    return true;
}

bool TF_Cpjg::Save()
{
    if (!SaveChecks())
        return false;
    const bool approve = Comm::Param_cs_shdj != QLatin1String("0") && Comm::Param_cs_shdj != QLatin1String("False");
    if (!AskYesNo(approve ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“生产查询”"
                                           "功能中取消审核！")
                          : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的生产加工单，"
                                           "可以在“待审核生产\r\n\r\n加工单”面板中，进行修改及审核操作！")))
        return false;
    const int lines = OwnProductCount(Kind(), DocNo());
    const TStockSaved saved = SaveBilledDraft(Kind(), DocNo(), DocDate(),
                                              {{QStringLiteral("ck_sn"), ComboKey(comCk)},
                                               {QStringLiteral("de_sn"), ComboKey(comDept)},
                                               {QStringLiteral("u_sn"), ComboKey(comUser)},
                                               {QStringLiteral("jg_note"), SafeSqlText(tnote->text().trimmed())},
                                               {QStringLiteral("jg_checker"), QString()},
                                               {QStringLiteral("jg_chkrq"), QString()}});
    if (!saved.refusal.isEmpty()) {
        ShowMsg(saved.refusal);
        return false;
    }
    if (approve) {
        const QString answer = CheckApproveAllowed(saved.number, DocDate());
        if (answer != QLatin1String("ok"))
            ShowMsg(answer);
        else
            checkDj(saved.number);
    } else {
        WriteLog(QStringLiteral("增加未审核生产加工单") + saved.number + QStringLiteral("，共") + QString::number(lines)
                 + QStringLiteral("种商品"));
    }
    FormActivate();
    return true;
}

void TF_Cpjg::FillOpenVariables(TReport& report)
{
    TQuery& sums = OpenSelect(QStringLiteral("select sum(jg_sl),sum(jg_zcb),sum(jg_bfsl) from jxc_scjgdlb where gl_djh=?"),
                              {DocNo()});
    const std::pair<const char*, QString> values[] = {
        {"comName", Comm::CompanyName},      {"comTele", Comm::CompanyTele},
        {"comLxr", Comm::CompanyContact},    {"comAddress", Comm::CompanyAddress},
        {"ckName", comCk->currentText()},    {"uName", comUser->currentText()},
        {"jhDate", DocDate()},               {"deName", comDept->currentText()},
        {"Note", tnote->text()},             {"zsl", sums.Fields(0).AsString()},
        {"zcb", sums.Fields(1).AsString()},  {"bfsl", sums.Fields(2).AsString()}};
    sums.Close();
    for (const auto& [name, value] : values)
        report.SetVariable(QLatin1String(name), value);
}

void TF_Cpjg::PrintOpen(TPrintOutput output)
{
    if (EntryQuery().IsEmpty())
        return;
    if (output == TPrintOutput::Print)
        PrintFlag = QStringLiteral("1");
    PrintDocumentNumber(DocNo(), output, [this](TReport& r) { FillOpenVariables(r); }, this);
}

bool TF_Cpjg::FormCloseQuery()
{
    return CloseUnsavedProducts(Kind(), EntryQuery(), DocNo(), [this] { return Save(); });
}

void TF_Cpjg::FormClose()
{
    EntryQuery().Close();
    pendingTab->CloseQueries();
}
