/*
 * Runs the assembly window, where a new document is entered under a provisional number and then
 * saved as pending or approved at once. FormActivate starts an empty document, the picker and the
 * plan import fill it, and Save checks it, stores it and calls FormActivate again for the next
 * one. The pending tab handles documents already saved. Comm::DocContext tells the picker which of
 * the two gets the products, and PrintFlag lets one activation pass without a reset.
 */
#include "TF_Cpjg.h"
#include "CpjgPendingTab.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documents/BilledDocumentBook.h"
#include "documentwindow/DocumentColumns.h"
#include "documentwindow/DocumentWindow.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/KeyedCombo.h"
#include "kit/PickBack.h"
#include "kit/WindowRegistry.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLatin1String>

// Null while there is no window, which is why the callbacks in RegisterProductionForms test it
// before use.
TF_Cpjg* F_Cpjg = nullptr;

namespace {

const QString kAddDepartment = QStringLiteral("添加新部门...");
const QString kWord = QStringLiteral("cpjg");
// Built during static initialisation. kWord has to stay defined above it, since objects within one
// source file are initialised in the order they are written.
const TBilledWindowKind kWindow{.book = &AssemblyBilledKind(),
                                .name = QStringLiteral("TF_Cpjg"),
                                .caption = QStringLiteral("产品加工"),
                                .title = QStringLiteral("产品加工单"),
                                .word = kWord,
                                .entryQuery = QStringLiteral("Q_Scjgdlb"),
                                .entryCaption = QStringLiteral("产品加工单"),
                                .pendingCaption = QStringLiteral("待审核生产加工单"),
                                .addCaption = QStringLiteral("加工产品添加(F2)"),
                                .pickerForm = QStringLiteral("TF_Cpjg_Add"),
                                .lineForm = QStringLiteral("TF_Cpjg_Sele"),
                                .quantityCaption = QStringLiteral("生产数量"),
                                .quantityWidth = 80};

} // namespace

TF_Cpjg::TF_Cpjg(QWidget* parent) : TBilledDocumentWindow(kWindow, parent)
{
    // BuildHeader only places the date, number, department, handler and note fields, so the base
    // constructor must already have created them. The warehouse combo is the one input it creates
    // itself.
    QHBoxLayout& buttons = BuildEntryTab(BuildHeader(), {Column(QStringLiteral("jg_ddh"), QStringLiteral("订单号"), 100)});
    btnAddNew = AddButton(&buttons, "btnAddNew", QStringLiteral("导入生产计划单(F9)"));
    connect(btnAddNew, &QPushButton::clicked, this, [this] { ImportPlan(); });
    // Created before AddTabs, which takes it by reference, and before the F2 handler, setShList or
    // HeaderChanged can use it.
    pendingTab = new TCpjgPendingTab(*this);
    AddTabs(buttons, *pendingTab);
    BuildGridMenu();
    Keys().Add(Qt::Key_F2, [this] {
        if (cxPage->currentIndex() == 0)
            AddProducts();
        else
            pendingTab->Search();
    });
    // F9 acts on the entry tab only, because the plan's lines go into the document being entered
    // there.
    Keys().Add(Qt::Key_F9, [this] {
        if (cxPage->currentIndex() == 0)
            ImportPlan();
    });
}

const TBilledKind& TF_Cpjg::Kind() { return AssemblyBilledKind(); }

TQuery& TF_Cpjg::EntryQuery() { return F_DataModule->Q(kWindow.entryQuery); }

QWidget* TF_Cpjg::BuildHeader()
{
    auto* box = new QWidget;
    QGridLayout* g = HeaderGrid(box);
    comCk = new QComboBox;
    comCk->setObjectName(QStringLiteral("comCk"));
    g->addWidget(Title(), 0, 0, 1, 6, Qt::AlignHCenter);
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
    // The odd columns hold the inputs and take the spare width; the labels between them keep
    // theirs.
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    // activated fires only when the user picks an entry. The setCurrentIndex calls in FormActivate
    // and DepartmentChosen therefore do not open the department window.
    connect(comDept, &QComboBox::activated, this, [this] { DepartmentChosen(); });
    return box;
}

void TF_Cpjg::BuildGridMenu()
{
    CreateGridMenu(QStringLiteral("加工产品添加(&W)"), QStringLiteral("修改商品(&X)"), QStringLiteral("删除商品(&Y)"),
                   [this] { AddProducts(); });
    QMenu* print = gridMenu->addMenu(QStringLiteral("打印单据(&Z)"));
    print->addAction(QStringLiteral("打印单据(&X)"), this, [this] { PrintOpen(TPrintOutput::Print); });
    print->addAction(QStringLiteral("预览单据(&Z)"), this, [this] { PrintOpen(TPrintOutput::Preview); });
    // Checked each time the menu opens, so a changed parameter takes effect without rebuilding the
    // window.
    connect(gridMenu, &QMenu::aboutToShow, this,
            [print] { print->setEnabled(!IsTrueText(Comm::Param_cs_bcqdy)); });
}

void TF_Cpjg::ImportPlan()
{
    // If the import window is not registered, the command does nothing.
    if (FormClassExists(QStringLiteral("TF_Cpjg_Import")))
        ShowFormModal(QStringLiteral("TF_Cpjg_Import"));
}

QString TF_Cpjg::WarehouseKey() const { return Key(comCk); }

void TF_Cpjg::FillUsers(QComboBox& combo)
{
    // Offers only users with u_jy of 0 and a nonzero u_cg. The empty argument stands where
    // FillDepartments passes its extra last entry.
    FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_user"), QStringLiteral("u_name"), QString(),
                               QStringLiteral("where u_jy=0 and  u_cg<>0"), QStringLiteral("id"), QStringLiteral("u_sn"));
}

void TF_Cpjg::FillDepartments(QComboBox& combo)
{
    // DepartmentChosen recognises the extra entry by its text, so both must use kAddDepartment.
    FillKeyedComboWhereAllLast(&combo, QStringLiteral("jxc_dept"), QStringLiteral("de_name"), kAddDepartment,
                               QStringLiteral("where 1=1"), QStringLiteral("id"), QStringLiteral("de_sn"));
}

void TF_Cpjg::FormActivate()
{
    // PrintOpen sets the flag, and it works once: this activation leaves the document as it is and
    // clears the flag, so the next one starts a new document again.
    if (PrintFlag == QLatin1String("1")) {
        PrintFlag = QStringLiteral("0");
        return;
    }
    StartDocument();
    Comm::DocContext = kWord;
    // An unsaved document is never resumed.
    DiscardOwnBilled(Kind(), DocNo());
    // Opened after the discard, so that the grid does not show lines that have just been removed.
    openGridViewData(DocNo());
    FillUsers(*comUser);
    comUser->setCurrentIndex(comUser->count() > 0 ? 0 : -1);
    FillDefaultWarehouse(*comCk);
    FillDepartments(*comDept);
    // With no departments on file, index 0 is the add entry itself. Selecting it from code does
    // not open TF_Dept.
    comDept->setCurrentIndex(comDept->count() > 0 ? 0 : -1);
    ApplyRights();
}

void TF_Cpjg::ApplyRights()
{
    btnPrin->setEnabled(HasRight(QStringLiteral("qtcz"), 15));
    // Tab 1 is the pending list; without this right only the entry tab can be reached.
    cxPage->setTabVisible(1, HasRight(QStringLiteral("rcgl"), 2));
    FormatEntryGrid();
    pendingTab->ApplyRights();
}

void TF_Cpjg::setButtons()
{
    // The receiving warehouse is fixed once lines exist.
    comCk->setEnabled(!ShowLineButtons());
}

void TF_Cpjg::setShList() { pendingTab->setShList(); }

bool TF_Cpjg::checkDj(const QString& djh) { return ApproveAssembly(djh); }

// Called after a header was changed elsewhere. The order matters: the number for this window's own
// document is settled first, and only then is the grid reopened under it.
void TF_Cpjg::HeaderChanged(const QString& number)
{
    pendingTab->Relocate(number);
    // The changed document may have taken the number shown.
    gldjh->setText(KeepBilledNumberOwn(Kind(), DocNo(), DocDate()));
    openGridViewData(DocNo());
    setButtons();
}

// The context is set before the base opens the picker, because TF_Cpjg_Add goes by it to choose
// between the new document and the selected pending one.
void TF_Cpjg::AddProducts()
{
    // The assembly's context stays after the picker closes.
    Comm::DocContext = kWord;
    TBilledDocumentWindow::AddProducts();
}

void TF_Cpjg::DepartmentChosen()
{
    if (comDept->currentText() != kAddDepartment)
        return;
    // Clears the choice so that the add entry never stands as the department. If the user picks
    // none in the window that opens, SaveChecks refuses on the index of -1.
    comDept->setCurrentIndex(-1);
    if (FormClassExists(QStringLiteral("TF_Dept")))
        ShowPickerFor(*FormByClass(QStringLiteral("TF_Dept")), kWord);
}

bool TF_Cpjg::SaveChecks()
{
    // All conditions are worked out first, but only the first one that holds is reported. With no
    // products and no handler, the user sees just the message about products.
    const struct {
        bool missing;
        const char* refusal;
    } checks[] = {{OwnProductCount(Kind(), DocNo()) == 0, "单据中没有业务发生，不能保存！"},
                  {comUser->currentIndex() < 0, "请选择经办人！"},
                  {comCk->currentIndex() < 0, "请选择仓库！"},
                  {comDept->currentIndex() < 0 || Key(comDept) == QLatin1String("-1"), "请选择生产部门！"}};
    for (const auto& c : checks)
        if (c.missing) {
            ShowMsg(QString::fromUtf8(c.refusal));
            return false;
        }
    if (const QString closed = ClosedPeriodRefusal(DocDate()); !closed.isEmpty()) {
        ShowMsg(closed);
        return false;
    }
    return true;
}

bool TF_Cpjg::Save()
{
    if (!SaveChecks())
        return false;
    // Any text other than exactly "0" or "False" means approval straight after saving, for example
    // "1" or "True".
    const bool approve = Comm::Param_cs_shdj != QLatin1String("0") && Comm::Param_cs_shdj != QLatin1String("False");
    if (!AskYesNo(approve ? QStringLiteral("单据保存后将直接审核，是否确认保存？\r\n\r\n保存后如果有问题可以在“生产查询”"
                                           "功能中取消审核！")
                          : QStringLiteral("单据保存后处于“未审核”状态，是否确认保存？\r\n\r\n处于“未审核”状态的生产加工单，"
                                           "可以在“待审核生产\r\n\r\n加工单”面板中，进行修改及审核操作！")))
        return false;
    // Counted before saving, while the lines are still under the provisional number; the document
    // may be stored under another one, returned as saved.number.
    const int lines = OwnProductCount(Kind(), DocNo());
    // The checker and check date are stored empty even when approval follows, since approving is a
    // separate step on the saved document.
    const TStockSaved saved = SaveBilledDraft(Kind(), DocNo(), DocDate(),
                                              {{QStringLiteral("ck_sn"), Key(comCk)},
                                               {QStringLiteral("de_sn"), Key(comDept)},
                                               {QStringLiteral("u_sn"), Key(comUser)},
                                               {QStringLiteral("jg_note"), SafeSqlText(tnote->text().trimmed())},
                                               {QStringLiteral("jg_checker"), QString()},
                                               {QStringLiteral("jg_chkrq"), QString()}});
    // Returns before FormActivate, so the entered document stays on screen and can be corrected.
    if (!saved.refusal.isEmpty()) {
        ShowMsg(saved.refusal);
        return false;
    }
    if (approve) {
        // A refused approval does not undo the save. The document stays pending, the reason is
        // shown, and Save still returns true.
        const QString answer = CheckApproveAllowed(saved.number, DocDate());
        if (answer != QLatin1String("ok"))
            ShowMsg(answer);
        else
            checkDj(saved.number);
    } else {
        WriteLog(QStringLiteral("增加未审核生产加工单") + saved.number + QStringLiteral("，共") + QString::number(lines)
                 + QStringLiteral("种商品"));
    }
    // Clears the entry tab for the next document.
    FormActivate();
    return true;
}

TOpenVariables TF_Cpjg::OpenVariables()
{
    // A sum without grouping returns one row even when the document has no lines, so the three
    // fields can be read in any case.
    TQuery& sums = OpenSelect(QStringLiteral("select sum(jg_sl),sum(jg_zcb),sum(jg_bfsl) from jxc_scjgdlb where gl_djh=?"),
                              {DocNo()});
    TOpenVariables values{{"ckName", comCk->currentText()},   {"uName", comUser->currentText()},
                          {"jhDate", DocDate()},              {"deName", comDept->currentText()},
                          {"Note", tnote->text()},            {"zsl", sums.Fields(0).AsString()},
                          {"zcb", sums.Fields(1).AsString()}, {"bfsl", sums.Fields(2).AsString()}};
    // Closed only after the sums have been copied into values as text.
    sums.Close();
    return values;
}

// The flag is set before the base call because the activation may happen during it. A preview
// leaves it alone, and so does an empty document: a leftover "1" would make a later activation
// skip its reset.
void TF_Cpjg::PrintOpen(TPrintOutput output)
{
    // The activation that follows the printer dialog keeps the document.
    if (output == TPrintOutput::Print && !EntryQuery().IsEmpty())
        PrintFlag = QStringLiteral("1");
    TBilledDocumentWindow::PrintOpen(output);
}
