/*
 * Shows assembly documents on four query tabs and lets the user act on the rows of the first. Each
 * tab is a TQueryViewTab with its own views and grids; this window adds buttons and a menu to the
 * first and decides what is loaded when a tab is entered. The actions read the current row of
 * products->Result() and test the shown view beforehand, because they apply to some views and not
 * to others. After a completed change the list is searched again, so that it follows the stored
 * data.
 */
#include "TF_Cpjgcx.h"
#include "CpjgcxViews.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documentwindow/DocumentPrint.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/WindowRegistry.h"
#include "querywindow/QueryViewTab.h"
#include <QHBoxLayout>
#include <QLatin1String>
#include <QVBoxLayout>

TF_Cpjgcx* F_Cpjgcx = nullptr;

namespace {

// These have to agree with the order of views that AssemblyProductsTab() sets up. The loop in the
// constructor that connects the grids uses the numbers 1 and 2 directly.
constexpr int kSummary = 0;
constexpr int kDocuments = 1;

} // namespace

TF_Cpjgcx::TF_Cpjgcx(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Cpjgcx"));
    setWindowTitle(QStringLiteral("生产加工查询"));
    resize(1000, 700);
    auto* col = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    col->addWidget(cxPage);
    products = new TQueryViewTab(AssemblyProductsTab(), *this);
    materials = new TQueryViewTab(AssemblyMaterialsTab(), *this);
    departments = new TQueryViewTab(AssemblyDepartmentsTab(), *this);
    wages = new TQueryViewTab(AssemblyWagesTab(), *this);
    // The order of insertion fixes the page indexes that EnterTab() and the F2 handler rely on: 0
    // products, 1 materials, 2 departments, 3 wages.
    for (TQueryViewTab* tab : {products, materials, departments, wages})
        cxPage->addTab(tab, tab->Caption());
    QHBoxLayout* row = products->ButtonRow();
    btn_ChaKan = new QPushButton(QStringLiteral("查看单据"));
    btn_ChaKan->setObjectName(QStringLiteral("btn_ChaKan"));
    btn_UnChk = new QPushButton(QStringLiteral("取消审核"));
    btn_UnChk->setObjectName(QStringLiteral("btn_UnChk"));
    btnCpbf = new QPushButton(QStringLiteral("产品报废"));
    btnCpbf->setObjectName(QStringLiteral("btnCpbf"));
    row->insertWidget(0, btn_ChaKan);
    row->insertWidget(1, btn_UnChk);
    row->insertWidget(2, btnCpbf);
    connect(btn_ChaKan, &QPushButton::clicked, this, [this] { ViewDocument(); });
    connect(btn_UnChk, &QPushButton::clicked, this, [this] { Withdraw(); });
    connect(btnCpbf, &QPushButton::clicked, this, [this] { Scrap(); });

    documentMenu = new QMenu(this);
    QAction* withdraw = documentMenu->addAction(QStringLiteral("取消审核(&Y)"), this, [this] { Withdraw(); });
    QAction* scrap = documentMenu->addAction(QStringLiteral("产品报废(&Z)"), this, [this] { Scrap(); });
    QAction* remove = documentMenu->addAction(QStringLiteral("删除报废(&Z)"), this, [this] { RemoveScrap(); });
    // One menu serves both the document list and the scrap list, so its entries are set each time
    // it opens: the first two for the document list, the removal for the scrap list.
    connect(documentMenu, &QMenu::aboutToShow, this, [this, withdraw, scrap, remove] {
        withdraw->setEnabled(DocumentsShown());
        scrap->setEnabled(DocumentsShown());
        remove->setEnabled(!DocumentsShown());
    });
    // The summary, view 0, gets neither the menu nor the double click, in line with
    // DocumentRows(), which rejects it.
    for (int view : {1, 2}) {
        TDataGrid* grid = products->grids[view];
        connect(grid, &TDataGrid::ContextMenuRequested, documentMenu, [this](const QPoint& at) { documentMenu->popup(at); });
        connect(grid, &TDataGrid::RowDoubleClicked, this, [this] { ViewDocument(); });
    }
    // Connected after the pages are added. QTabWidget emits currentChanged when its first page
    // goes in, which would otherwise start a search from within the constructor.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) { EnterTab(index); });
    Keys().Add(Qt::Key_F2, [this] {
        // The cast holds because the pages added above are all TQueryViewTab objects. On the
        // departments and wages pages the key does nothing here.
        if (cxPage->currentIndex() < 2)
            static_cast<TQueryViewTab*>(cxPage->currentWidget())->Search();
    });
}

void TF_Cpjgcx::FormActivate()
{
    ApplyRights();
    if (cxPage->currentIndex() != 0) {
        // Without the blocker the change of page would run EnterTab(0) and search once before
        // Reset() loads the document list.
        const QSignalBlocker quiet(cxPage);
        cxPage->setCurrentIndex(0);
    }
    products->Reset(kDocuments);
}

void TF_Cpjgcx::EnterTab(int index)
{
    // Returning to the first tab searches it without a reset, while each of the others is put back
    // to a fixed view.
    if (index == 0)
        products->Search();
    else if (index == 1)
        materials->Reset(0);
    else if (index == 2)
        departments->Reset(2);
    else
        wages->Reset(0);
}

void TF_Cpjgcx::ApplyRights()
{
    btn_UnChk->setEnabled(HasRight(QStringLiteral("rcgl"), 2));
    btn_ChaKan->setEnabled(Comm::ShowCostPrice);
    const QStringList costs{QStringLiteral("jg_cb"),  QStringLiteral("jg_zcb"),  QStringLiteral("zcb"),
                            QStringLiteral("pl_dj"),  QStringLiteral("pl_zcb"),  QStringLiteral("jg_rgf"),
                            QStringLiteral("jg_zrgf")};
    const QStringList quantities{QStringLiteral("jgsl"),   QStringLiteral("jg_sl"),  QStringLiteral("jg_bfsl"),
                                 QStringLiteral("zsl"),    QStringLiteral("pl_sl"),  QStringLiteral("pl_zsl"),
                                 QStringLiteral("kc_sl"),  QStringLiteral("kcsl"),   QStringLiteral("bfsl"),
                                 QStringLiteral("ljsl")};
    for (TQueryViewTab* tab : {products, materials, departments, wages}) {
        // findChild() returns null for a button that the tab does not have, and that name is
        // passed over.
        for (const char* print : {"btn_Prin", "btn_Prin2", "btn_Prin3", "btn_Prin6"})
            if (auto* b = tab->findChild<QPushButton*>(QLatin1String(print)))
                b->setEnabled(Comm::ShowCostPrice);
        // Works on a copy, so that appending the detail grids leaves the tab's own list alone. The
        // list of detail grids can hold null entries, which are left out.
        QList<TDataGrid*> grids = tab->grids;
        for (TDataGrid* detail : tab->detailGrids)
            if (detail)
                grids << detail;
        for (TDataGrid* grid : grids) {
            // One list of fields serves grids with different columns: a field that the grid lacks
            // has a negative index and is skipped.
            for (const QString& field : costs)
                if (grid->ColumnIndex(field) >= 0) {
                    grid->SetColumnVisible(field, Comm::ShowCostPrice);
                    SetMoneyColumnFormat(*grid, field);
                }
            for (const QString& field : quantities)
                if (grid->ColumnIndex(field) >= 0)
                    SetQtyColumnFormat(*grid, field);
        }
    }
}

bool TF_Cpjgcx::DocumentsShown() const { return products->View() == kDocuments; }

// Three rows in the scrap list give true here but false in DocumentsShown(); the summary gives
// false in both, however many rows it has.
bool TF_Cpjgcx::DocumentRows() const { return products->View() != kSummary && !products->Result().IsEmpty(); }

void TF_Cpjgcx::ViewDocument()
{
    if (!DocumentRows())
        return;
    PrintDocumentNumber(products->Result().FieldByName(QStringLiteral("gl_djh")).AsString(), TPrintOutput::Preview, {},
                        this);
}

void TF_Cpjgcx::Withdraw()
{
    if (!DocumentsShown()) {
        ShowMsg(QStringLiteral("取消审核操作只能在“单据表”进行。"));
        return;
    }
    if (!DocumentRows())
        return;
    // The outcome comes back through this shared variable. It is cleared beforehand so that an old
    // "ok" cannot pass for this call's answer, and afterwards so that no later reader finds it.
    Comm::WithdrawResult.clear();
    WithdrawAssembly(products->Result().FieldByName(QStringLiteral("gl_djh")).AsString());
    if (Comm::WithdrawResult == QLatin1String("ok"))
        products->Search();
    Comm::WithdrawResult.clear();
}

void TF_Cpjgcx::Scrap()
{
    if (!DocumentsShown()) {
        ShowMsg(QStringLiteral("只能在单据表中进行报废操作！"));
        return;
    }
    if (!DocumentRows() || !FormClassExists(QStringLiteral("TF_Cpjg_Bf")))
        return;
    // Read before the dialog opens, because the search afterwards loads the list anew; Locate()
    // uses the id to go back to the same line.
    const qint64 id = products->Result().FieldByName(QStringLiteral("id")).AsInteger();
    if (ShowFormModal(QStringLiteral("TF_Cpjg_Bf")) == QDialog::Accepted) {
        products->Search();
        products->Result().Locate(QStringLiteral("id"), {id});
    }
}

void TF_Cpjgcx::RemoveScrap()
{
    if (!DocumentRows())
        return;
    // The scrap is removed by document number and product, not by line id, so both are read from
    // the current row before the question is put.
    const QString number = products->Result().FieldByName(QStringLiteral("gl_djh")).AsString();
    const QString product = products->Result().FieldByName(QStringLiteral("g_sn")).AsString();
    if (!AskYesNo(QStringLiteral("您的操作将删除当前选中商品的报废信息：") + number + QStringLiteral("，确认吗？")))
        return;
    // An answer other than "ok" is itself the text to show, and the scrap then stays.
    if (const QString answer = CheckWithdrawAllowed(number); answer != QLatin1String("ok")) {
        ShowMsg(answer);
        return;
    }
    RemoveAssemblyScrap(number, product);
    products->Search();
}

void TF_Cpjgcx::FormClose()
{
    // Closes the queries of the tabs not visited as well. The next activation loads the first tab,
    // and the others load again when they are entered.
    for (TQueryViewTab* tab : {products, materials, departments, wages})
        tab->CloseQueries();
}
