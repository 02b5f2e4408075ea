/*
 * Changes the header of a pending document and then gives the entry tab a fresh number.
 * FormActivate finds the opening window through DocKind and remembers the document's original
 * number and date; the date handlers compare against these to decide which number to show.
 * Validate runs the checks before Confirm hands the change to the book, which may still refuse it
 * and answers with an empty number. DateConfirmState links the date events: "1" means the picked
 * date is to be replaced by the original one.
 */
#include "DocumentHeaderDialog.h"
#include "documents/DocumentBook.h"
#include "documents/PartyGoodsRule.h"
#include "DocumentPendingTab.h"
#include "DocumentWindow.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/postings/StockCheck.h"
#include "datalayer/sql/Transaction.h"
#include "kit/DateEdit.h"
#include "kit/KeyedCombo.h"
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLatin1String>
#include <QVBoxLayout>

namespace {

// findText gives -1 for a text not in the list, and the first entry is then taken. An empty combo
// stays without a selection.
void SelectOrFirst(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
    if (combo->currentIndex() < 0 && combo->count() > 0)
        combo->setCurrentIndex(0);
}

} // namespace

TDocumentHeaderDialog::TDocumentHeaderDialog(std::function<TDocumentWindow*(const QString&)> w, QWidget* parent)
    : TDialogForm(parent),
      window(std::move(w))
{
    setWindowTitle(QStringLiteral("修改开单日期"));
    resize(420, 260);
    auto* col = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    gldjh = new QLabel;
    gldjh->setObjectName(QStringLiteral("gldjh"));
    dateCg = new TDateEdit;
    dateCg->setObjectName(QStringLiteral("dateCg"));
    comCk2 = new QComboBox;
    comCk2->setObjectName(QStringLiteral("comCk2"));
    comGhs = new QComboBox;
    comGhs->setObjectName(QStringLiteral("comGhs"));
    comUser = new QComboBox;
    comUser->setObjectName(QStringLiteral("comUser"));
    lGhs = new QLabel;
    g->addWidget(new QLabel(QStringLiteral("单号：")), 0, 0);
    g->addWidget(gldjh, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("开单日期：")), 1, 0);
    g->addWidget(dateCg, 1, 1);
    lCk = new QLabel;
    g->addWidget(lCk, 2, 0);
    g->addWidget(comCk2, 2, 1);
    g->addWidget(lGhs, 3, 0);
    g->addWidget(comGhs, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("经办人：")), 4, 0);
    g->addWidget(comUser, 4, 1);
    g->setColumnStretch(1, 1);
    col->addLayout(g);
    col->addStretch();
    AddConfirmRow(col, QStringLiteral("保存(F5)"), QStringLiteral("退出(Esc)"));
    // DateChanged may set the state through ConfirmFutureDate; closing the calendar or leaving the
    // field then acts on it.
    connect(dateCg, &TDateEdit::DateChanged, this, [this] { DateChanged(); });
    connect(dateCg, &TDateEdit::CloseUp, this, [this] {
        if (DateConfirmState == QLatin1String("1"))
            dateCg->SetDateQuietly(QDate::fromString(OriginalDocDate, QStringLiteral("yyyy-MM-dd")));
        DateConfirmState = QStringLiteral("0");
    });
    connect(dateCg, &TDateEdit::Exited, this, [this] { DateExited(); });
}

void TDocumentHeaderDialog::FormActivate()
{
    // The window is looked up at each activation, so one dialog can serve several kinds. When none
    // is found nothing is filled in, and Validate and Confirm test for that.
    opener = window(Comm::DocKind);
    if (!opener)
        return;
    const TDocumentKind& kind = opener->Kind();
    const TDocumentParty& party = *kind.party;
    DateConfirmState = QStringLiteral("0");
    TQuery& row = opener->pendingTab->List();
    OriginalDocNo = row.FieldByName(QStringLiteral("gl_djh")).AsString();
    gldjh->setText(OriginalDocNo);
    // The first ten characters are the yyyy-MM-dd part; a time following it would make the parse
    // fail.
    dateCg->SetDateQuietly(QDate::fromString(row.FieldByName(kind.date).AsString().left(10), QStringLiteral("yyyy-MM-dd")));
    FillWarehouseCombo(*comCk2);
    SelectOrFirst(comCk2, row.FieldByName(QStringLiteral("ck_name")).AsString());
    lCk->setText(kind.headerWarehouseCaption);
    lGhs->setText(party.caption + QStringLiteral("名称："));
    FillKeyedComboWhereAllLast(comGhs, party.table, party.name, QString(), QStringLiteral("where %1=0").arg(party.forbid),
                               QStringLiteral("id"), party.sn);
    SelectOrFirst(comGhs, row.FieldByName(party.name).AsString());
    opener->FillHandlers(*comUser);
    // Unlike the two combos above, a handler not in the list leaves this one unselected.
    comUser->setCurrentIndex(comUser->findText(row.FieldByName(QStringLiteral("u_name")).AsString()));
    // Taken from the edit rather than from the row, so later comparisons with Text() see the same
    // format and an untouched date counts as unchanged.
    OriginalDocDate = dateCg->Text();
}

void TDocumentHeaderDialog::DateChanged()
{
    ConfirmFutureDate(*dateCg, DateConfirmState, QDate::fromString(OriginalDocDate, QStringLiteral("yyyy-MM-dd")));
}

void TDocumentHeaderDialog::DateExited()
{
    if (DateConfirmState == QLatin1String("1"))
        dateCg->SetDateQuietly(QDate::fromString(OriginalDocDate, QStringLiteral("yyyy-MM-dd")));
    const QString date = dateCg->Text();
    // Going back to the original date also brings back the original number instead of proposing
    // another one for that day.
    if (date == OriginalDocDate) {
        gldjh->setText(OriginalDocNo);
        return;
    }
    DateConfirmState = QStringLiteral("0");
    // This number is a proposal; Confirm shows the one ChangeHeader returns.
    gldjh->setText(ProposeNumberForDate(opener->Kind(), date));
}

QString TDocumentHeaderDialog::MissingGoodsMessage() const
{
    // The lookup uses the original number, because the lines stay under it until the change is
    // made.
    const QString missing
        = GoodsMissingFrom(opener->Kind(), OriginalDocNo, GetCxComboKey(comCk2, comCk2->currentIndex()));
    return missing.isEmpty() ? QString()
                             : QStringLiteral("当前仓库中不存在商品：“") + missing + QStringLiteral("”，不能更换仓库！");
}

QString TDocumentHeaderDialog::PartyGoodsMessage() const
{
    return DocumentGoodsRefusal(opener->Kind(), OriginalDocNo, GetCxComboKey(comGhs, comGhs->currentIndex()));
}

bool TDocumentHeaderDialog::Validate()
{
    // F5 confirms with the caret still in the date field: the number follows
    // the date as it does when the field is left.
    if (opener)
        DateExited();
    // The refusals come before the stock question, so the operator is asked about a shortage once
    // nothing else stands in the way. Without an opener just the closed period is checked.
    if (const QString closed = ClosedPeriodRefusal(dateCg->Text()); !closed.isEmpty())
        return Refuse(dateCg, closed);
    const QString message = opener ? MissingGoodsMessage() : QString();
    if (!message.isEmpty())
        return Refuse(comCk2, message);
    if (const QString refusal = opener ? PartyGoodsMessage() : QString(); !refusal.isEmpty())
        return Refuse(comGhs, refusal);
    // The kind's flag places the stock question either here or in Confirm, so it is put once and
    // not twice.
    if (opener && opener->Kind().headerShortageStaysOpen && !AcceptShortage()) {
        comCk2->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool TDocumentHeaderDialog::AcceptShortage() const
{
    const TDocumentKind& kind = opener->Kind();
    // A kind that takes no stock out is accepted at once, without the stock check being run.
    return !kind.TakesStock()
        || AcceptStockShortage(
            CheckStockShortage(OriginalDocNo, GetCxComboKey(comCk2, comCk2->currentIndex()), kind.prefix));
}

void TDocumentHeaderDialog::Confirm()
{
    if (!opener)
        return;
    TDocumentWindow& w = *opener;
    const TDocumentKind& kind = w.Kind();
    THeaderChange change;
    change.number = OriginalDocNo;
    change.proposed = gldjh->text();
    change.date = dateCg->Text();
    change.dateChanged = change.date != OriginalDocDate;
    change.partySn = GetCxComboKey(comGhs, comGhs->currentIndex());
    change.warehouseSn = GetCxComboKey(comCk2, comCk2->currentIndex());
    change.handlerSn = GetCxComboKey(comUser, comUser->currentIndex());
    if (!kind.headerShortageStaysOpen && !AcceptShortage())
        return;
    // Read before the change, so RenewEntryNumber can tell whether the changed document ended up
    // under the entry's number.
    const QString entryNo = w.DocNo();
    const QString number = ChangeHeader(kind, change);
    // An empty number means nothing was changed. The goods checks from Validate run again to find
    // the reason; if both pass now, the document itself is no longer pending.
    if (number.isEmpty()) {
        // Refused inside the change: another operator changed the lines meanwhile.
        if (const QString message = MissingGoodsMessage(); !message.isEmpty())
            throw Refusal{comCk2, message};
        if (const QString refusal = PartyGoodsMessage(); !refusal.isEmpty())
            throw Refusal{comGhs, refusal};
        ShowMsg(QStringLiteral("单据“") + OriginalDocNo + QStringLiteral("”已经审核或已被删除，不能再修改！"));
        w.pendingTab->Search();
        return;
    }
    gldjh->setText(number);
    w.pendingTab->Search();
    // The document may have a new number by now, so the cursor is placed by the returned one and
    // not by OriginalDocNo.
    w.pendingTab->List().Locate(QStringLiteral("gl_djh"), {number});
    w.setShspList();
    RenewEntryNumber(w, entryNo, number);
}

void TDocumentHeaderDialog::RenewEntryNumber(TDocumentWindow& w, const QString& entryNo, const QString& changedNo)
{
    const TDocumentKind& kind = w.Kind();
    // Drawing the number and moving the lines are committed together, and the window shows the
    // fresh number after the commit.
    TTransaction tx;
    const QString fresh = DrawDocNo(kind, w.DocDate());
    // The operator's unsaved lines go along, unless the changed document took
    // the entry's number: then the entry had no lines, for its number was free.
    if (changedNo != entryNo)
        MoveOwnLines(kind, entryNo, fresh);
    tx.Commit();
    w.ShowNumber(fresh);
}
