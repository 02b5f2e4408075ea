/*
 * Runs stock counts on the shared document window. Scanned goods become count lines, and
 * updateBottomJe reads the counted and book totals anew when entry lines are opened; the same
 * totals go into the header columns. A save is checked against later counts and moved goods, a
 * pending approval against later business. WithdrawAfterLastCount withdraws the documents that
 * follow the last approved count.
 */
#include "TF_Kcpd.h"
#include "CountBook.h"
#include "CountKinds.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/postings/StockCount.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documentwindow/StockQueryTab.h"
#include "kit/BarcodePanel.h"
#include "kit/CurrencyEdit.h"
#include "kit/DataGrid.h"
#include "kit/DisplayFormats.h"
#include "kit/Progress.h"
#include "kit/WindowRegistry.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_Kcpd* F_Kcpd = nullptr;

TF_Kcpd::TF_Kcpd(QWidget* parent) : TStockDocumentWindow(StockCountWindowKind(), parent)
{
    setObjectName(QStringLiteral("TF_Kcpd"));
    auto* totals = new QHBoxLayout;
    tkcsl = new TCurrencyEdit;
    tkcsl->setObjectName(QStringLiteral("tkcsl"));
    tpdsl = new TCurrencyEdit;
    tpdsl->setObjectName(QStringLiteral("tpdsl"));
    for (auto [caption, edit] : {std::pair{"库存数量：", tkcsl}, std::pair{"盘点数量：", tpdsl}}) {
        // Both figures are calculated from the lines, so the user cannot type into them.
        edit->setEnabled(false);
        edit->setMaximumWidth(140);
        totals->addWidget(new QLabel(QString::fromUtf8(caption)));
        totals->addWidget(edit);
    }
    totals->addStretch();
    // Below the lines, above the note.
    auto* entry = static_cast<QVBoxLayout*>(cxTab1->layout());
    entry->insertLayout(entry->indexOf(cxGridView) + 1, totals);
    btnCancelAfter = queryTab->AddAction("btnCancelAfter", QStringLiteral("取消盘点之后的全部单据"), true);
    connect(btnCancelAfter, &QPushButton::clicked, this, [this] { WithdrawAfterLastCount(); });
}

void TF_Kcpd::FillHandlers(QComboBox& combo) { FormInstance(F_Kcpd).FillUsers(combo); }

void TF_Kcpd::ShowPriceColumns(TDataGrid& grid)
{
    // The method serves different grids, so a column the grid does not have is skipped.
    for (const char* field : {"pd_dj", "pd_zje"})
        if (grid.ColumnIndex(QLatin1String(field)) >= 0) {
            SetMoneyColumnFormat(grid, QLatin1String(field));
            grid.SetColumnVisible(QLatin1String(field), Comm::ShowCostPrice);
        }
}

bool TF_Kcpd::AmountsShown() { return Comm::ShowCostPrice; }

void TF_Kcpd::updateBottomJe()
{
    setButtons();
    const TCountTotals totals = OwnCountTotals(DocNo());
    for (TCurrencyEdit* edit : {tpdsl, tkcsl})
        SetQtyEditFormat(*edit);
    tpdsl->SetValue(totals.counted);
    tkcsl->SetValue(totals.book);
}

QString TF_Kcpd::getPdMsg(const QString& number, const QString& date) { return CountLaterBusiness(number, date); }

QString TF_Kcpd::SaveRefusal(const QString& number)
{
    // A later count is reported first; the goods are examined only when there is none. An empty
    // result means no refusal.
    if (const QString later = LaterCountRefusal(DocDate()); !later.isEmpty())
        return later;
    return CountedGoodsMovedRefusal(number, DocDate());
}

TColumnValues TF_Kcpd::KindHeaderColumns() const
{
    // Asked anew instead of read from the two edits, so the header does not depend on when those
    // were last refreshed.
    const TCountTotals totals = OwnCountTotals(DocNo());
    return {{QStringLiteral("pd_sl"), totals.counted}, {QStringLiteral("kc_sl"), totals.book}};
}

void TF_Kcpd::PendingLinesChanged(const QString& number) { RewriteCountTotals(number); }

void TF_Kcpd::ScanBarcode(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    const TCountScan scan = AddCountedGoods(code, DocNo(), DocDate(), WarehouseKey());
    // A refused scan ends here with the typed code still in the box and the shown number
    // unchanged.
    if (!scan.refusal.isEmpty()) {
        ShowMsg(scan.refusal);
        return;
    }
    // The scan's result names the document the line went to, so the window takes that number over
    // before it moves to the last line.
    ShowNumber(scan.number);
    EntryQuery().Last();
    LinesAdded();
    RzPanel_Tm->tSptm->clear();
}

void TF_Kcpd::WithdrawAfterLastCount()
{
    if (queryTab->View() != TStockQueryTab::TView::Documents) {
        ShowMsg(QStringLiteral("取消审核操作只能在“单据表”进行。"));
        return;
    }
    TQuery& list = F_DataModule->Q(Kind().queries.documents);
    // The starting point is the last approved count, not the row selected in the list; the list
    // only has to be open and not empty.
    const TLastCount last = LastApprovedCount();
    if (!list.Active() || list.IsEmpty() || last.number.isEmpty())
        return;
    if (!AskYesNo(QStringLiteral("您的操作将取消审核最后一笔库存盘点单：\r\n\r\n单号：") + last.number
                  + QStringLiteral("，开单日期：") + last.date + QStringLiteral("，\r\n\r\n之后的所有其他业务单据，确认吗？")))
        return;
    // Collected before the first withdrawal, so the run works through a fixed list. The closing
    // message gives both the documents found and those withdrawn, which makes a shortfall visible.
    const QStringList numbers = DocumentsAfter(last.date);
    const int withdrawn = WithProgress(QStringLiteral("正在取消审核，请稍候……"), int(numbers.size()), this,
                                       [&numbers](const auto& step) { return WithdrawInOrder(numbers, step); });
    ShowMsg(QStringLiteral("取消审核完成，共") + QString::number(numbers.size()) + QStringLiteral("个单据，\r\n\r\n取消审核 ")
            + QString::number(withdrawn) + QStringLiteral(" 个单据。"));
}
