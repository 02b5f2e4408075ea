/*
 * Edits one goods line of a stock document, whether it is in the entry grid, in a pending
 * document, among the picker's staged rows or not stored yet. On activation the mode picks the row
 * that supplies quantity, note and prices; on confirmation the mode decides whether the values are
 * staged or written to stored lines. Kind, mode and row are worked out anew on each call from the
 * window and the shared Comm state, so that state has to be set before activation and stay
 * unchanged until the dialog is confirmed. Subclasses supply the prices through LoadPrices and the
 * entered values through LineValues.
 */
#include "StockLineDialog.h"
#include "StockDocumentWindow.h"
#include "StockPicker.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "documents/DocumentBook.h"
#include "documents/StockDocumentBook.h"
#include "StockPendingTab.h"
#include "kit/CurrencyEdit.h"
#include "kit/DisplayFormats.h"
#include "kit/TextGuard.h"
#include <QGridLayout>
#include <QLatin1String>
#include <QVBoxLayout>

// The controls are laid out once, from the kind passed here, while captions, refusals and columns
// are read later through Kind(). Whether tnote exists is therefore settled for the dialog's whole
// life.
TStockLineDialog::TStockLineDialog(const TStockWindowKind& kind, std::function<TStockDocumentWindow&()> w,
                                   QWidget* parent)
    : TLineDialog(140, parent),
      window(std::move(w))
{
    auto* col = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    tgsj = new TCurrencyEdit;
    tgsj->setObjectName(QStringLiteral("tgsj"));
    tgsj->setEnabled(false);
    int row = 0;
    for (QLabel* field : {gsn, gname, ggname, dwname, gsccs, colorname, gbz, gkc})
        PlaceGoodsField(g, field, row++, 0);
    qtyCaption = new QLabel(QStringLiteral("数量："));
    priceCaption = new QLabel(QStringLiteral("单价："));
    g->addWidget(qtyCaption, row, 0);
    g->addWidget(tsl, row++, 1);
    g->addWidget(priceCaption, row, 0);
    // Both price edits share the cell beside a single caption, so a kind can show either or both;
    // FormActivate hides the caption when neither is left.
    auto* prices = new QVBoxLayout;
    prices->addWidget(tgpjjj);
    prices->addWidget(tgsj);
    g->addLayout(prices, row++, 1);
    if (!kind.book->lineNote.isEmpty()) {
        tnote = new QLineEdit;
        tnote->setObjectName(QStringLiteral("tnote"));
        tnote->setMaxLength(64);
        GuardText(tnote);
        g->addWidget(new QLabel(QStringLiteral("备注：")), row, 0);
        g->addWidget(tnote, row++, 1);
    }
    col->addLayout(g);
    AddLineButtons(col, kind.linePicture);
}

const TStockWindowKind& TStockLineDialog::Kind() const { return window().ContextKind(); }

TStockLineDialog::TLineMode TStockLineDialog::Mode() const { return ModeOf(Kind().LineWord(), Kind().pendingLineMode); }

// Null in Add mode, where nothing is stored yet: FormActivate tests for it, and Confirm leaves on
// Add before it uses the row.
TQuery* TStockLineDialog::Row() const
{
    switch (Mode()) {
    case TLineMode::Entry:
        return &window().EntryQuery();
    case TLineMode::Pending:
        return &window().pendingTab->Lines();
    case TLineMode::Staged:
        return &TStockPicker::StagedQuery();
    case TLineMode::New:
    case TLineMode::Add:
        break;
    }
    return nullptr;
}

QString TStockLineDialog::LineDate() const
{
    if (Comm::DocContext == Kind().pendingContext)
        return window().pendingTab->List().FieldByName(QStringLiteral("rq")).AsString().left(10);
    return window().DocDate();
}

// Renames line columns to staged ones and drops those without a pair: with the pair db_sl to
// ts_sl, {db_sl, 3} becomes {ts_sl, 3}.
TColumnValues TStockLineDialog::StagedValues(const TColumnValues& line) const
{
    TColumnValues staged;
    for (const auto& [column, value] : line)
        for (const auto& [lineColumn, stagedColumn] : Kind().stagedColumns)
            if (lineColumn == column)
                staged.emplace_back(stagedColumn, value);
    return staged;
}

void TStockLineDialog::FormActivate()
{
    if (!Kind().lineCaption.isEmpty())
        setWindowTitle(Kind().lineCaption);
    // Set again at every activation, since the document may have changed in between. A pending
    // document uses the warehouse stored in its own header, not the one chosen on the entry tab.
    LineWarehouseKey = Comm::DocContext == Kind().pendingContext
        ? window().pendingTab->List().FieldByName(Kind().warehouses.front().column).AsString()
        : window().WarehouseKey();
    const QString goodsSn = LineGoods();
    ShowGoods(goodsSn, [this](TQuery& goods) {
        tgpjjj->SetValue(goods.FieldByName(QStringLiteral("g_jj")).AsFloat());
        tgsj->SetValue(goods.FieldByName(QStringLiteral("g_sj")).AsFloat());
    });
    // The quantity of a new row; an existing row replaces it just below.
    tsl->SetValue(1);
    TQuery* row = Row();
    const bool staged = Mode() == TLineMode::Staged;
    if (row)
        tsl->SetValue(row->FieldByName(staged ? QStringLiteral("ts_sl") : QStringLiteral("sl")).AsFloat());
    if (tnote)
        tnote->setText(row ? row->FieldByName(staged ? QStringLiteral("ts_note") : QStringLiteral("dnote")).AsString()
                           : QString());
    LoadPrices(goodsSn, row, staged);
    // isHidden tells only whether the edit itself was hidden; isVisible would also be false while
    // a parent window is not shown yet.
    priceCaption->setVisible(!tgpjjj->isHidden() || !tgsj->isHidden());
    ApplyLineFormats();
    SetMoneyEditFormat(*tgsj);
    tsl->setFocus();
}

bool TStockLineDialog::Validate()
{
    if (tsl->Value() == 0)
        return Refuse(tsl, Kind().zeroQtyRefusal);
    if (tsl->Value() < 0)
        return Refuse(tsl, QStringLiteral("数量必须大于0，重新输入！"));
    // A kind without a shortage question skips the stock check altogether.
    return Kind().pickShortageQuestion.isEmpty() || StockSuffices(Kind().pickShortageRefusal, Kind().pickShortageQuestion);
}

TColumnValues TStockLineDialog::ValuesWithNote(bool staged) const
{
    TColumnValues values = LineValues();
    if (tnote) {
        const QString note = tnote->text().trimmed();
        values.emplace_back(Kind().book->lineNote, staged ? note : SafeNameText(note));
    }
    return values;
}

QString TStockLineDialog::LineGoods() const { return Comm::DialogValue; }

void TStockLineDialog::Confirm()
{
    const TLineMode mode = Mode();
    const TColumnValues values = ValuesWithNote(mode == TLineMode::Add || mode == TLineMode::Staged);
    if (mode == TLineMode::Add) {
        TColumnValues row{{QStringLiteral("g_sn"), LineGoods()}};
        const TColumnValues staged = StagedValues(values);
        row.insert(row.end(), staged.begin(), staged.end());
        StageRow(row);
        return;
    }
    TQuery& row = *Row();
    const qint64 id = row.FieldByName(QStringLiteral("id")).AsInteger();
    if (mode == TLineMode::Staged) {
        UpdateStagedRow(id, StagedValues(values));
        return;
    }
    TStockDocumentWindow& w = window();
    if (mode == TLineMode::Entry) {
        UpdateOwnLine(*Kind().book, id, values);
        // Opening the lines again loses the cursor, so the id read beforehand brings it back to
        // the changed line.
        w.openGridViewData(w.DocNo());
        w.EntryQuery().Locate(QStringLiteral("id"), {id});
        return;
    }
    // False means the document was approved while the dialog was open; the line is then not
    // changed and the operator is told.
    if (!UpdatePendingLine(*Kind().book, w.pendingTab->CurrentNumber(), id, values))
        ShowMsg(kApprovedMeanwhile);
}
