/*
 * Builds the plan query window from two query tabs, one of products and one of materials, and
 * keeps both on a predictable view as the user moves between them. Activation reapplies formats
 * and the cost right, then returns to the products tab; later tab changes go through EnterTab,
 * which resets the tab being entered. Viewing a document and withdrawing an approval both take the
 * plan number from the record current in the products tab, so they depend on the view shown there.
 * Closing the form closes the queries of both tabs.
 */
#include "TF_PlanCx.h"
#include "PlanCxViews.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/PlanApproval.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "documentwindow/DocumentPrint.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "querywindow/QueryViewTab.h"
#include <QColor>
#include <QHBoxLayout>
#include <QLatin1String>
#include <QSignalBlocker>
#include <QVBoxLayout>

TF_PlanCx* F_PlanCx = nullptr;

namespace {

// These indexes serve twice: as the view number given to Reset and compared with View(), and as
// the position in a tab's grids list. The order of views in both tab definitions has to agree with
// them.
constexpr int kSummary = 0;
constexpr int kLines = 1;

QPushButton* Button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

TF_PlanCx::TF_PlanCx(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_PlanCx"));
    setWindowTitle(QStringLiteral("生产计划查询"));
    resize(1000, 700);
    auto* col = new QVBoxLayout(this);
    cxPage = new QTabWidget;
    cxPage->setObjectName(QStringLiteral("cxPage"));
    col->addWidget(cxPage);
    products = new TQueryViewTab(PlanProductsTab(), *this);
    materials = new TQueryViewTab(PlanMaterialsTab(), *this);
    cxPage->addTab(products, QStringLiteral("生产计划查询"));
    cxPage->addTab(materials, QStringLiteral("配料信息查询"));
    btn_ChaKan = Button("btn_ChaKan", QStringLiteral("查看单据"));
    btn_UnChk = Button("btn_UnChk", QStringLiteral("取消审核"));
    products->ButtonRow()->insertWidget(0, btn_ChaKan);
    products->ButtonRow()->insertWidget(1, btn_UnChk);
    connect(btn_ChaKan, &QPushButton::clicked, this, [this] { ViewDocument(); });
    connect(btn_UnChk, &QPushButton::clicked, this, [this] { Withdraw(); });
    connect(products->grids[kLines], &TDataGrid::RowDoubleClicked, this, [this] { ViewDocument(); });
    // A material short of what is still to be delivered.
    TDataGrid* summary = materials->grids[kSummary];
    // The test runs per row: stock 5 against 8 still open turns the text red, 8 against 8 returns
    // an invalid QColor, which names no colour. Text that is not a number, an empty cell included,
    // counts as 0.
    summary->SetRowTextColor([summary](int row) {
        TQuery& q = summary->Query();
        const double stock = q.CellText(row, q.FieldIndex(QStringLiteral("g_kc"))).toDouble();
        const double open = q.CellText(row, q.FieldIndex(QStringLiteral("wjsl"))).toDouble();
        return stock < open ? QColor(Qt::red) : QColor();
    });
    // Connected after both pages are in, because QTabWidget emits currentChanged when its first
    // page is added, and that would reset a tab during construction.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) { EnterTab(index); });
    // The cast is unchecked, so cxPage may hold only TQueryViewTab pages.
    Keys().Add(Qt::Key_F2, [this] { static_cast<TQueryViewTab*>(cxPage->currentWidget())->Search(); });
}

void TF_PlanCx::FormActivate()
{
    ApplyRights();
    if (cxPage->currentIndex() != 0) {
        // Without the blocker the page change would run EnterTab and reset the products here and
        // again below.
        const QSignalBlocker quiet(cxPage);
        cxPage->setCurrentIndex(0);
    }
    products->Reset(kLines);
}

void TF_PlanCx::EnterTab(int index)
{
    if (index == 0)
        products->Reset(kLines);
    else
        materials->Reset(kSummary);
}

void TF_PlanCx::ApplyRights()
{
    // The grid list is a copy, so appending the detail grids leaves the tab's own list alone.
    // Detail grids can be null, and a grid takes a format just for those quantity columns it has.
    for (TQueryViewTab* tab : {products, materials}) {
        QList<TDataGrid*> grids = tab->grids;
        for (TDataGrid* detail : tab->detailGrids)
            if (detail)
                grids << detail;
        for (TDataGrid* grid : grids)
            for (const char* qty : {"jgsl", "jhsl", "wjsl", "jg_sl", "jg_scsl", "sysl", "pl_sl", "pl_zsl", "pl_jgzsl",
                                    "g_kc", "zsl"})
                if (grid->ColumnIndex(QLatin1String(qty)) >= 0)
                    SetQtyColumnFormat(*grid, QLatin1String(qty));
    }
    // The plan's print shows its costs.
    btn_ChaKan->setEnabled(Comm::ShowCostPrice);
}

void TF_PlanCx::ViewDocument()
{
    // In the lines view the plan number is in the result itself; in the other view it comes from
    // the detail grid, which may not exist.
    TQuery* rows = products->View() == kLines ? &products->Result() : products->DetailGrid() ? &products->DetailGrid()->Query()
                                                                                               : nullptr;
    // A double click gets here without the button, so its enabled state is tested again to hold
    // the cost right for both ways in.
    if (!btn_ChaKan->isEnabled() || !rows || !rows->Active() || rows->IsEmpty())
        return;
    PrintDocumentNumber(rows->FieldByName(QStringLiteral("gl_djh")).AsString(), TPrintOutput::Preview, {}, this);
}

void TF_PlanCx::Withdraw()
{
    if (products->View() != kLines) {
        ShowMsg(QStringLiteral("取消审核必须在单据表中进行！"));
        return;
    }
    if (products->Result().IsEmpty() || !AskYesNo(QStringLiteral("您的操作将取消该单据的审核，确定取消吗？")))
        return;
    WithdrawPlan(products->Result().FieldByName(QStringLiteral("gl_djh")).AsString());
    // The search runs again because the rows on screen were read before the withdrawal.
    products->Search();
}

void TF_PlanCx::FormClose()
{
    products->CloseQueries();
    materials->CloseQueries();
}
