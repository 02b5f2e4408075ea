/*
 * Adapts the stock document window to department returns by adding a tab of issues still to be
 * returned. The tab searches when it is opened or on F2, and is reset on activation unless that
 * activation is skipped. A whole issue can also be copied into the open return, after which the
 * header follows the result.
 */
#include "TF_Bmth.h"
#include "DeptAwaitingTab.h"
#include "DeptBook.h"
#include "DeptKinds.h"
#include "datalayer/sql/Comm.h"
#include "kit/DataGrid.h"
#include "kit/KeyedCombo.h"
#include <QLatin1String>

TF_Bmth* F_Bmth = nullptr;

TF_Bmth::TF_Bmth(QWidget* parent) : TStockDocumentWindow(DeptReturnWindowKind(), parent)
{
    setObjectName(QStringLiteral("TF_Bmth"));
    btnAdd->setText(QStringLiteral("退回商品添加(F2)"));
    awaitingTab = new TDeptAwaitingTab(*this);
    cxPage->addTab(awaitingTab, QStringLiteral("待退回单据查询"));
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 3 has to be the tab added above, so the base window must build exactly three tabs
        // before it.
        if (index == 3)
            awaitingTab->Search();
    });
    Keys().Add(Qt::Key_F2, [this] { awaitingTab->Search(); }, [this] { return cxPage->currentIndex() == 3; });
}

void TF_Bmth::FormActivate()
{
    // Read before the base activation, so that the decision rests on the flag as it stood on
    // entry.
    const bool skipped = SkipNextActivate == QLatin1String("1");
    TStockDocumentWindow::FormActivate();
    if (!skipped)
        awaitingTab->Reset();
}

void TF_Bmth::ShowPriceColumns(TDataGrid& grid)
{
    grid.SetColumnVisible(QStringLiteral("dj"), Comm::ShowCostPrice);
    grid.SetColumnVisible(QStringLiteral("zje"), Comm::ShowCostPrice);
}

bool TF_Bmth::AmountsShown() { return Comm::ShowCostPrice; }

void TF_Bmth::ReturnWholeIssue(const QString& issueNo)
{
    // The leading :: picks the free function instead of this method. When no issue is found the
    // window stays as it was.
    const TWholeReturn r = ::ReturnWholeIssue(issueNo, DocNo(), DocDate());
    if (!r.found)
        return;
    comCk->setCurrentIndex(IndexOfKey(comCk, r.warehouseSn));
    comDept->setCurrentIndex(IndexOfKey(comDept, r.departmentSn));
    comUser->setCurrentIndex(IndexOfKey(comUser, r.handlerSn));
    ShowNumber(r.number);
    LinesAdded();
    cxPage->setCurrentIndex(0);
}
