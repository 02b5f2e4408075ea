#include "BilledPendingTab.h"
#include "BilledDocumentBook.h"
#include "DocumentPrint.h"
#include "datalayer/Prompt.h"
#include "datalayer/Query.h"
#include "kit/Buttons.h"
#include "kit/DataGrid.h"
#include "kit/TextGuard.h"
#include "report/PrintService.h"
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>

TBilledPendingTab::TBilledPendingTab(QDialog& window, TQuery& l, TQuery& ls) : owner(window), list(l), lines(ls)
{
    setObjectName(QStringLiteral("cxTab2"));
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
    cxGrid2View = new TDataGrid(list);
    cxGrid2View->setObjectName(QStringLiteral("cxGrid2"));
    connect(btnSearch2, &QPushButton::clicked, this, [this] { Search(); });
}

void TBilledPendingTab::ConnectListButtons(const TListPrint& job)
{
    connect(btn_Prin, &QPushButton::clicked, this, [this, job] {
        if (!NumberOf(list).isEmpty())
            PrintDocumentList(*cxGrid2View, job);
    });
    connect(btn_Export, &QPushButton::clicked, this, [this] {
        if (!NumberOf(list).isEmpty())
            ExportGridWithDialog(*cxGrid2View, this);
    });
    connect(btn_Exit, &QPushButton::clicked, &owner, &QDialog::reject);
}

void TBilledPendingTab::Enter()
{
    tchkKey->clear();
    Search();
    cxGrid2View->setFocus();
}

void TBilledPendingTab::CloseQueries()
{
    lines.Close();
    list.Close();
}

QString TBilledPendingTab::NumberOf(TQuery& query)
{
    return query.Active() && !query.IsEmpty() ? query.FieldByName(QStringLiteral("gl_djh")).AsString() : QString();
}

void TBilledPendingTab::DeleteProductLine(const TBilledKind& kind, qint64 lineId, const QString& number)
{
    if (DeletePendingProduct(kind, lineId, number) == TPendingDelete::NotPending)
        ShowMsg(kApprovedMeanwhile);
}
