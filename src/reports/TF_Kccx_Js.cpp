/*
 * Takes a start date and a warehouse, has the operator confirm, and runs RecalculateStockBooks
 * under a progress display. FormActivate has to come before btnSaveClick, since it fills the combo
 * that supplies the warehouse key. After a successful run an existing stock check window searches
 * again, so its list shows the new figures.
 */
#include "TF_Kccx_Js.h"
#include "StockToolWidgets.h"
#include "TF_kccx_Hd.h"
#include "ToolProgress.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/tools/StockTools.h"
#include "kit/DateEdit.h"
#include "kit/KeyedCombo.h"
#include "querywindow/QueryWindow.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_Kccx_Js::TF_Kccx_Js(QWidget* parent) : TForm(parent)
{
    setObjectName(QStringLiteral("TF_Kccx_Js"));
    setWindowTitle(QStringLiteral("重新计算结存数据"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(ExplanationBox(
        QStringLiteral("重新计算进销存统计说明"),
        {QStringLiteral("当录入了以前日期的单据，或者修改、删除了已审核的单据后，进销存统计表中的结存数量、"
                        "成本均价和库存总值可能不正确，需要重新计算。"),
         QStringLiteral("从开始计算日期起，按单据日期的顺序重新计算每个商品在每个仓库的结存数量、成本均价和库存总值。"),
         QStringLiteral("重新计算同时更新商品的成本均价、商品库存和销售总数，使其与库存查询一致。"),
         QStringLiteral("开始计算日期以前的数据不会改变；计算期间请不要录入或审核单据。"),
         QStringLiteral("重新计算会修改数据，并且不可恢复。计算前请做好备份。")}));
    column->addLayout(StartDateRow(QStringLiteral("开始计算日期："), tdate1, comCk));
    AddRunExitRow(*this, column, btnSave, btnExit, [this] { btnSaveClick(); });
    resize(560, 360);
}

void TF_Kccx_Js::FormActivate()
{
    // Each activation puts the default start date back, so a date picked earlier does not survive.
    tdate1->SetDateQuietly(StartOfPreviousMonth());
    FillWarehouseCombo(comCk);
}

void TF_Kccx_Js::btnSaveClick()
{
    // An operator bound to no warehouse has nothing to work on.
    if (comCk->count() == 0)
        return;
    if (!ConfirmRun(*this, QStringLiteral("重新计算会修改期末结存及其他数据，\r\n\r\n并且不可恢复。现在是否重新计算？")))
        return;
    // The lambda's result comes back through WithToolProgress; false skips both the refresh and
    // the completion message.
    const bool recalculated = WithToolProgress(QStringLiteral("正在重新计算结存数据..."), this, [this](TToolProgress step) {
        return RecalculateStockBooks(tdate1->Text(), GetCxComboKey(comCk, comCk->currentIndex()), step);
    });
    if (recalculated) {
        if (F_kccx_Hd)
            F_kccx_Hd->btnSearch1Click();
        ShowMsg(QStringLiteral("重新计算完成！"));
    }
    // Reached after a failed run too; only the two early returns above leave the form open.
    reject();
}
