/*
 * Runs the department issue window on top of the general stock document window. It adds lines in
 * two ways, by a scanned barcode and by a kit whose components are issued together. Both check
 * stock first and leave a shortage to AcceptShortage, which refuses or asks depending on the cs_kc
 * setting. After lines are written, the document number is shown again and LinesAdded is called.
 * An extra tab with its own search is attached as the fourth page.
 */
#include "TF_Bmly.h"
#include "DeptBook.h"
#include "DeptIssueLinesTab.h"
#include "DeptKinds.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "documents/DocumentBook.h"
#include "documents/StockDocumentBook.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/SlotGuard.h"
#include "kit/WindowRegistry.h"
#include <QLatin1String>
#include <QLineEdit>

TF_Bmly* F_Bmly = nullptr;

namespace {

bool NegativeStockRefused()
{
    // The setting counts as off in either spelling, "0" or "False". Any other text, an empty one
    // included, permits negative stock after a question.
    return Comm::Param_cs_kc == QLatin1String("0") || Comm::Param_cs_kc == QLatin1String("False");
}

// Refused with negative stock off, asked with it on; true when the issue may go on.
bool AcceptShortage(const QString& refusal, const QString& question)
{
    if (NegativeStockRefused()) {
        ShowMsg(refusal);
        return false;
    }
    return AskYesNo(question);
}

} // namespace

TF_Bmly::TF_Bmly(QWidget* parent) : TStockDocumentWindow(DeptIssueWindowKind(), parent)
{
    setObjectName(QStringLiteral("TF_Bmly"));
    btnAdd->setText(QStringLiteral("领用商品添加(F2)"));
    btnAddNew = AddEntryButton("btnAddNew", QStringLiteral("材料套料领用(F3)"));
    connect(btnAddNew, &QPushButton::clicked, this, [this] { IssueKit(); });
    // F3 works on the entry tab only, so a kit cannot be started while another page is in front.
    Keys().Add(Qt::Key_F3, [this] { IssueKit(); }, [this] { return cxPage->currentIndex() == 0; });
    linesTab = new TDeptIssueLinesTab(*this);
    cxPage->addTab(linesTab, QStringLiteral("综合查询"));
    // Index 3 is the tab added just above, which holds as long as the base window brings exactly
    // three pages. Another page before it would need both tests for 3 changed.
    connect(cxPage, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 3)
            linesTab->Search();
    });
    Keys().Add(Qt::Key_F2, [this] { linesTab->Search(); }, [this] { return cxPage->currentIndex() == 3; });
}

void TF_Bmly::FormActivate()
{
    // Read before the base call, so a change the base makes to the flag cannot affect the decision
    // to reset the tab.
    const bool skipped = SkipNextActivate == QLatin1String("1");
    TStockDocumentWindow::FormActivate();
    if (!skipped)
        linesTab->Reset();
}

void TF_Bmly::ShowPriceColumns(TDataGrid& grid)
{
    grid.SetColumnVisible(QStringLiteral("dj"), Comm::ShowCostPrice);
    grid.SetColumnVisible(QStringLiteral("zje"), Comm::ShowCostPrice);
}

bool TF_Bmly::AmountsShown() { return Comm::ShowCostPrice; }

bool TF_Bmly::MayTakeOneMore(const QString& goodsSn)
{
    // OwnRow brings the third placeholder, bound to the operator's name, so the sum covers that
    // operator's rows only. With 5 in stock and 4 on the document, 4 + 1 passes; with 5 already
    // there, 6 exceeds the stock and the shortage is refused or asked about.
    const double stock = GetStockQty(WarehouseKey(), goodsSn).toDouble();
    const double onDocument =
        GetSqlValue(QStringLiteral("select coalesce(sum(ly_sl),0) from jxc_bmlysp where gl_djh=? and g_sn=? and ") + OwnRow(),
                    {DocNo(), goodsSn, Comm::OperatorName})
            .toDouble();
    if (onDocument + 1 <= stock)
        return true;
    return AcceptShortage(QStringLiteral("库存数量小于领用数量，不能出库！"),
                          QStringLiteral("库存数量小于领用数量，领用后将产生负库存，继续领用吗?"));
}

void TF_Bmly::ScanBarcode(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    const QString goods = FindGoodsByCode(code);
    if (goods.isEmpty()) {
        ShowMsg(QStringLiteral("没有找到与该条码匹配的商品，请检查！"));
        return;
    }
    if (!MayTakeOneMore(goods))
        return;
    // The cost as of the document date serves as the line's price and is also passed as the value
    // for ly_dj.
    const double cost = GetCostPrice(goods, WarehouseKey(), DocDate());
    // A repeated scan raises the operator's own line of the goods.
    const QString number = AddScannedStockGoods(DeptIssueDocumentKind(), DocNo(), DocDate(), goods, cost,
                                                QStringLiteral("ly_dj"), cost,
                                                {{QStringLiteral("ly_flag"), 1},
                                                 {QStringLiteral("t_ph"), QString()},
                                                 {QStringLiteral("gl_djh2"), QString()}});
    // Emptied so that the next scan starts clean. The cursor then moves to the last line before
    // LinesAdded is called.
    RzPanel_Tm->tSptm->clear();
    ShowNumber(number);
    EntryQuery().Last();
    LinesAdded();
}

void TF_Bmly::IssueKit()
{
    // The kit picker is looked up by name; where it is not registered, the button and F3 do
    // nothing.
    if (!FormClassExists(QStringLiteral("TF_Spxs_Clsele")))
        return;
    QWidget& picker = *FormByClass(QStringLiteral("TF_Spxs_Clsele"));
    // Cleared first, so an "ok" left by an earlier dialog is not taken for this picker's answer.
    Comm::ModeFlag.clear();
    {
        // The braces end the guard's life as soon as the picker closes, before the result is read.
        const TSlotGuard mode(Comm::EditMode, DeptIssueDocumentKind().word);
        ShowFormModal(picker);
    }
    if (Comm::ModeFlag != QLatin1String("ok"))
        return;
    Comm::ModeFlag.clear();
    // findChild matches type and name and gives null otherwise, so the picker must keep the labels
    // gsn and gname and the edit tsl.
    const QString kit = picker.findChild<QLabel*>(QStringLiteral("gsn"))->text();
    const QString kitName = picker.findChild<QLabel*>(QStringLiteral("gname"))->text();
    const double qty = picker.findChild<TCurrencyEdit*>(QStringLiteral("tsl"))->Value();
    // Checked before anything is written, so a refusal leaves the document and its note as they
    // were.
    const QString shortage = ShortKitComponent(kit, qty, WarehouseKey());
    if (!shortage.isEmpty()
        && !AcceptShortage(QStringLiteral("至少一个配料：") + shortage + QStringLiteral("，库存数量小于出库数量，不能出库！"),
                           QStringLiteral("至少一个配料：") + shortage
                               + QStringLiteral("，库存数量小于出库数量，出库后将产生负库存，继续出库吗?")))
        return;
    // Replaces whatever the note held. A quantity of 2 is written as 2, without decimals.
    tnote->setText(kitName + QStringLiteral("：【数量：") + QString::number(qty) + QStringLiteral("】  配料领用出库。"));
    ShowNumber(AddKitComponents(DocNo(), DocDate(), kit, qty, WarehouseKey()));
    // A kit may leave the document without lines, and then there is nothing to announce.
    if (EntryLineCount() > 0)
        LinesAdded();
}
