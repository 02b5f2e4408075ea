#pragma once
#include "PendingTab.h"
#include "StockWindowKind.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

class TDataGrid;

// The pending tab of a stock document window: pending documents also re-dated,
// their lines added through the kind's picker and changed through its line
// dialog. A window of several kinds lists them together; each document is
// handled by the kind of its number.
class TStockPendingTab : public TPendingTab {
public:
    TStockPendingTab(const TStockWindowKinds& kinds, IStockDocumentHost& host);

    void Search() override;
    void setShspList() override;
    void ApplyRights(bool approve);
    void ApplyColumns();

    void ChangeDate();

    // The kind of the document under the cursor.
    const TStockWindowKind& CurrentKind() const { return KindOfNumber(kinds, CurrentNumber()); }

    QLabel* LabelDjh;
    QPushButton* btnSearch;
    QPushButton* btnView;
    QPushButton* btnDelete;
    QPushButton* btnPrint;
    QPushButton* btnCheckAll;
    QPushButton* btnExcel;
    QPushButton* btn_Date;
    QPushButton* btnAddLine;
    QPushButton* btnModiLine;
    QPushButton* btnDelLine;
    QPushButton* btnExit;
    // The menu item that approves (enabled by the right).
    QAction* miCheck = nullptr;

protected:
    // The window's test, the firm's rule, then checkDj; the window's refusal
    // is returned, not shown.
    QString ApproveListed(const QString& number, const QString& date) override;
    void DeleteListed(const QString& number) override;
    bool DeleteListedLine(qint64 lineId, const QString& number) override;
    // The header's total and the window follow the lines.
    void LinesChanged(const QString& number, TLineChange change) override;
    QString DialogKey() const override { return CurrentKind().dialogKey; }
    void PreviewStored(const QString& number) override { host.PrintStored(number, TPrintOutput::Preview); }

private:
    // What the window's kinds share.
    const TStockWindowKind& Shared() const { return *kinds.front(); }
    // The pending list's columns: the kind's own, or the framework's.
    QList<TGridColumn> ListColumns() const;
    void BuildMenu();

    const TStockWindowKinds kinds;
    IStockDocumentHost& host;
};

// The columns of a stock document's line grids: goods, the kind's prices,
// quantity and amount summed, unit, model (规格), colour, and the line's note
// when the kind has one.
QList<TGridColumn> StockLineColumns(const TStockWindowKind& kind);
// The quantity and money formats of those of a stock grid's columns it has:
// the kind's prices, the amount and quantity under their common and own
// names, and the kind's quantity columns.
void FormatStockColumns(const TStockWindowKind& kind, TDataGrid& grid);
// A document list's total (the kind's headerTotal) shows with the amounts:
// without the cost-price right no cost shows.
void ShowHeaderTotal(const TStockWindowKind& kind, TDataGrid& grid, bool shown);
// A line grid's note column (by its field, when the grid has it) shows
// unless the note setting cs_possk is off, for kinds whose notes follow it.
void ShowLineNote(const TStockWindowKind& kind, TDataGrid& grid, const QString& field);
