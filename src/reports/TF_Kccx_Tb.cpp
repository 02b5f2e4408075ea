/*
 * Brings stock and ledger quantities into agreement in the direction chosen in the combo. The rows
 * it works on are those the stock check window has listed, so that window's search decides the
 * extent of the change. A closed period is tested first, then the operator confirms, then the rows
 * are synchronised and the list is searched again.
 */
#include "TF_Kccx_Tb.h"
#include "StockToolWidgets.h"
#include "TF_kccx_Hd.h"
#include "datalayer/postings/ClosedPeriod.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/tools/StockTools.h"
#include "kit/DateRangeBar.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_Kccx_Tb::TF_Kccx_Tb(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx_Tb"));
    setWindowTitle(QStringLiteral("库存同步"));
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    comKctb = new QComboBox;
    comKctb->setObjectName(QStringLiteral("comKctb"));
    row->addWidget(new QLabel(QStringLiteral("选择数据同步方式：")));
    row->addWidget(comKctb, 1);
    column->addLayout(row);
    column->addWidget(ExplanationBox(
        QStringLiteral("库存数据同步说明"),
        {QStringLiteral("用结存数量替换当前库存数量：进销存统计表的结存数量替换仓库的当前库存，适用于结存数量正确的情况。"),
         QStringLiteral("用当前库存数量替换结存数量：以当前库存为准，在进销存统计表中增加一条今天的库存同步记录，"
                        "适用于当前库存正确的情况。"),
         QStringLiteral("库存同步会修改数据，并且不可恢复。同步前请做好备份。")}));
    AddRunExitRow(*this, column, btnSave, btnExit, [this] { btnSaveClick(); });
    resize(520, 280);
}

void TF_Kccx_Tb::FormActivate()
{
    comKctb->clear();
    // The order is the meaning: btnSaveClick casts the index to TStockSyncMode, so row 0 must stay
    // ledger to stock and row 1 stock to ledger.
    comKctb->addItems({QStringLiteral("用结存数量替换当前库存数量"), QStringLiteral("用当前库存数量替换结存数量")});
    comKctb->setCurrentIndex(0);
}

void TF_Kccx_Tb::btnSaveClick()
{
    const TStockSyncMode mode = TStockSyncMode(comKctb->currentIndex());
    // One date text serves both the closed period test and the synchronisation, so the two agree
    // even if midnight passes during the question.
    const QString today = TDateRangeBar::Today().toString(QStringLiteral("yyyy-MM-dd"));
    // The adjustment rows are dated today: refused, as a document of today is, before any question.
    if (const QString closed = ClosedPeriodRefusal(today); mode == TStockSyncMode::StockToLedger && !closed.isEmpty()) {
        ShowMsg(closed);
        return;
    }
    if (!ConfirmRun(*this, QStringLiteral("库存数据同步将修改商品的库存，\r\n\r\n并且不可恢复。现在是否同步？")))
        return;
    if (F_kccx_Hd) {
        SynchroniseStock(F_kccx_Hd->Listed(), mode, today);
        F_kccx_Hd->btnSearch1Click();
    }
    ShowMsg(QStringLiteral("同步完成！"));
    reject();
}
