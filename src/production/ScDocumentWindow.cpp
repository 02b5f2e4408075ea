/*
 * Adapts the stock document window to production receipts and returns, which differ here only
 * through the sign and word of Kind().book.
 */
#include "ScDocumentWindow.h"
#include "ScBook.h"
#include "datalayer/sql/Comm.h"
#include "documents/DocumentBook.h"
#include "kit/DataGrid.h"

TScDocumentWindow::TScDocumentWindow(const TStockWindowKind& kind, QWidget* parent) : TStockDocumentWindow(kind, parent) {}

void TScDocumentWindow::FormActivate()
{
    TStockDocumentWindow::FormActivate();
    // Written at each activation because both windows share this one global: the one activated
    // last puts its own word there.
    Comm::HandOverValue = Kind().book->word;
}

void TScDocumentWindow::FormClose()
{
    TStockDocumentWindow::FormClose();
    Comm::HandOverValue.clear();
}

void TScDocumentWindow::ShowPriceColumns(TDataGrid& grid)
{
    grid.SetColumnVisible(QStringLiteral("dj"), Comm::ShowCostPrice);
    grid.SetColumnVisible(QStringLiteral("zje"), Comm::ShowCostPrice);
}

bool TScDocumentWindow::AmountsShown() { return Comm::ShowCostPrice; }

void TScDocumentWindow::PendingLinesChanged(const QString& number) { KeepScPaidWithTotal(number); }

// Lines worth 120 give 120 on a receipt, where amountSign is 1, and -120 on a return, where it is
// -1.
TColumnValues TScDocumentWindow::KindHeaderColumns() const
{
    // Both amounts hold the document's cost (negative for a return).
    TColumnValues columns{{QStringLiteral("sc_sfje"), Kind().book->amountSign * OwnLinesTotal(*Kind().book, DocNo())}};
    // A return also writes an empty ghs_sn.
    if (Kind().book->amountSign < 0)
        columns.emplace_back(QStringLiteral("ghs_sn"), QString());
    return columns;
}
