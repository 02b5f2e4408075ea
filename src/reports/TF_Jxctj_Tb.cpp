/*
 * Gathers a start date, a warehouse and one option, asks for confirmation and passes them to
 * SyncOutboundCost behind a progress display. FormActivate has to run before btnSaveClick, since
 * it sets the date and fills the warehouse combo that the run reads.
 */
#include "TF_Jxctj_Tb.h"
#include "StockToolWidgets.h"
#include "ToolProgress.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/tools/StockTools.h"
#include "kit/DateEdit.h"
#include "kit/KeyedCombo.h"
#include "querywindow/QueryWindow.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_Jxctj_Tb::TF_Jxctj_Tb(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Jxctj_Tb"));
    setWindowTitle(QStringLiteral("出库成本价同步"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(ExplanationBox(
        QStringLiteral("出库成本价同步说明"),
        {QStringLiteral("出库单据（销售、报损、报溢、领用、配料等）的成本价取自单据日期以前的成本均价。"),
         QStringLiteral("先录入了销售单，后来又录入了日期在销售单之前的采购入库单时，销售单的成本价与实际成本不符，"
                        "需要同步出库成本价。"),
         QStringLiteral("从开始同步日期起，按单据日期以前的成本均价重写出库记录的成本价；"
                        "勾选下面的选项时，同时修改原始单据的价格。"),
         QStringLiteral("价格同步会修改数据，并且不可恢复。同步之前请做好备份。")}));
    // tdate1 and comCk get their widgets here, as btnSave and btnExit do from AddRunExitRow, so
    // nothing may use them earlier.
    column->addLayout(StartDateRow(QStringLiteral("开始同步日期："), tdate1, comCk));
    chkJg = new QCheckBox(QStringLiteral("修改原始单据的价格（销售单修改成本价）"));
    chkJg->setObjectName(QStringLiteral("chkJg"));
    column->addWidget(chkJg);
    AddRunExitRow(*this, column, btnSave, btnExit, [this] { btnSaveClick(); });
    resize(560, 340);
}

void TF_Jxctj_Tb::FormActivate()
{
    tdate1->SetDateQuietly(StartOfPreviousMonth());
    chkJg->setChecked(false);
    FillWarehouseCombo(comCk);
}

void TF_Jxctj_Tb::btnSaveClick()
{
    // An operator bound to no warehouse has nothing to work on.
    if (comCk->count() == 0)
        return;
    if (!ConfirmRun(*this, QStringLiteral("价格同步会修改数据，\r\n\r\n并且不可恢复。现在是否同步？")))
        return;
    const qint64 synchronised = WithToolProgress(QStringLiteral("正在同步出库成本价..."), this, [this](TToolProgress step) {
        return SyncOutboundCost(tdate1->Text(), GetCxComboKey(comCk, comCk->currentIndex()), chkJg->isChecked(), step);
    });
    // Zero still counts as a finished run; a negative result skips both the list and the message.
    if (synchronised >= 0) {
        TQuery& list = F_DataModule->Q(QStringLiteral("Q_Jxcmx"));
        // A list that is open still shows the old costs and is read again; a closed one stays
        // closed.
        if (list.Active())
            list.Requery();
        ShowMsg(QStringLiteral("单价同步完成！"));
    }
    reject();
}
