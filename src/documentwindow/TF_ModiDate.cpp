/*
 * Lets the user change the date of a pending stock document and renumbers the document to match.
 * ChangePendingStockDate fills the dialog, shows it modally and passes the resulting number and
 * date to RedatePendingDocument. Comm::DocKind carries the outcome between them: empty means
 * cancelled.
 */
#include "TF_ModiDate.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/PeriodClose.h"
#include "DocumentWindow.h"
#include "documents/StockDocumentBook.h"
#include "kit/DateEdit.h"
#include "kit/WindowRegistry.h"
#include <QDate>
#include <QFormLayout>
#include <QLatin1String>
#include <QVBoxLayout>

TF_ModiDate* F_ModiDate = nullptr;

TF_ModiDate::TF_ModiDate(QWidget* parent) : TDialogForm(parent)
{
    setObjectName(QStringLiteral("TF_ModiDate"));
    setWindowTitle(QStringLiteral("修改开单日期"));
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    gldjh = new QLabel;
    gldjh->setObjectName(QStringLiteral("gldjh"));
    gldjh->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    dateCg = new TDateEdit;
    dateCg->setObjectName(QStringLiteral("dateCg"));
    form->addRow(QStringLiteral("单号："), gldjh);
    form->addRow(QStringLiteral("开单日期："), dateCg);
    col->addLayout(form);
    AddConfirmRow(col, QStringLiteral("保存(F5)"), QStringLiteral("退出(Esc)"));
    resize(320, 140);
    connect(dateCg, &TDateEdit::DateChanged, this,
            [this] { ConfirmFutureDate(*dateCg, DateConfirmState, QDate::currentDate()); });
    connect(dateCg, &TDateEdit::CloseUp, this, [this] { DateCloseUp(); });
    connect(dateCg, &TDateEdit::Exited, this, [this] { DateExited(); });
}

void TF_ModiDate::Prepare(const QString& number, const QString& date)
{
    gldjh->setText(number);
    dateCg->SetDateQuietly(QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd")));
}

// The originals are read back from the widgets, so Prepare must have filled them first.
void TF_ModiDate::FormActivate()
{
    DateConfirmState = QStringLiteral("0");
    OriginalDocDate = dateCg->Text();
    OriginalDocNo = gldjh->text();
}

// State "1" replaces the picked date with today. Resetting to "0" keeps a later call, such as the
// one from DateExited, from replacing the date again.
void TF_ModiDate::DateCloseUp()
{
    if (DateConfirmState == QLatin1String("1"))
        dateCg->SetDateQuietly(QDate::currentDate());
    DateConfirmState = QStringLiteral("0");
}

void TF_ModiDate::DateExited()
{
    if (dateCg->Text() == OriginalDocDate) {
        gldjh->setText(OriginalDocNo);
        return;
    }
    DateCloseUp();
    // Compared again because DateCloseUp may have restored today: with an original date of
    // 2024-05-10, also today, picking 2024-05-20 in state "1" ends on 2024-05-10 and keeps the
    // original number.
    if (const TRedateKind* kind = RedateKindOf(OriginalDocNo))
        gldjh->setText(dateCg->Text() == OriginalDocDate ? OriginalDocNo : ProposeRedatedNumber(*kind, dateCg->Text()));
}

bool TF_ModiDate::Validate()
{
    // F5 confirms with the caret still in the date field: the number follows
    // the date as it does when the field is left.
    DateExited();
    // Checked after DateExited, which can still change the date.
    const QString closed = ClosedPeriodRefusal(dateCg->Text());
    return closed.isEmpty() || Refuse(dateCg, closed);
}

void TF_ModiDate::Confirm() { Comm::DocKind = QStringLiteral("1"); }

QString ChangePendingStockDate(const QString& number, const QString& date)
{
    const TRedateKind* kind = RedateKindOf(number);
    if (!kind)
        return QString();
    // Cleared first, or a value left from earlier use would pass for a confirmation.
    Comm::DocKind.clear();
    TF_ModiDate& dialog = FormInstance(F_ModiDate);
    dialog.Prepare(number, date);
    ShowFormModal(dialog);
    if (Comm::DocKind.isEmpty())
        return QString();
    Comm::DocKind.clear();
    return RedatePendingDocument(*kind, number, dialog.gldjh->text(), dialog.dateCg->Text());
}
