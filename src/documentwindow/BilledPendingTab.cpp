/*
 * Gives the pending tabs of billed documents their search bar, list grid and deletions on top of
 * TPendingTab. A deletion goes to the billed book by document number, and a document that is no
 * longer pending ends in a message instead. AddSearchBar has to run before Enter, which focuses
 * the grid created there.
 */
#include "BilledPendingTab.h"
#include "documents/BilledDocumentBook.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/TextGuard.h"
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>

TBilledPendingTab::TBilledPendingTab(QDialog& window, const TBilledKind& k, TQuery& list, TQuery& lines)
    : TPendingTab(window, list, lines), kind(k)
{
}

void TBilledPendingTab::AddSearchBar(QBoxLayout& col, const QString& caption)
{
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(caption));
    tchkKey = new QLineEdit;
    tchkKey->setObjectName(QStringLiteral("tchkKey"));
    GuardText(tchkKey);
    bar->addWidget(tchkKey, 1);
    btnSearch2 = AddButton(bar, "btnSearch2", QStringLiteral("查询(F2)"));
    col.addLayout(bar);
    // The grid is created on the list query but not added to the column; the caller still has to
    // place it.
    cxGrid2View = new TDataGrid(List());
    cxGrid2View->setObjectName(QStringLiteral("cxGrid2"));
}

void TBilledPendingTab::Enter()
{
    TPendingTab::Enter();
    cxGrid2View->setFocus();
}

QString TBilledPendingTab::NumberOf(TQuery& query)
{
    // A closed query gives the same empty result as one without rows.
    return query.Active() && !query.IsEmpty() ? query.FieldByName(QStringLiteral("gl_djh")).AsString() : QString();
}

void TBilledPendingTab::DeleteListed(const QString& number)
{
    if (!DeletePendingBilled(kind, number))
        ShowMsg(kApprovedMeanwhile);
}

bool TBilledPendingTab::DeleteListedLine(qint64 lineId, const QString& number)
{
    // Just NotPending brings up the message; other outcomes pass silently.
    if (DeletePendingProduct(kind, lineId, number) == TPendingDelete::NotPending)
        ShowMsg(kApprovedMeanwhile);
    // The list again shows the document gone with its last line.
    return false;
}
