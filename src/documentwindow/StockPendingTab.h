#pragma once
#include "StockWindowKind.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

class TDataGrid;
class TQuery;

// The pending tab of a stock document window: pending documents searched,
// viewed, printed, exported, approved one or all, deleted and re-dated, and
// their lines added (the kind's picker), changed (its line dialog) or deleted.
// A window of several kinds lists them together; each document is handled by
// the kind of its number.
class TStockPendingTab : public QWidget {
public:
    TStockPendingTab(const TStockWindowKinds& kinds, IStockDocumentHost& host);

    // Changing to the tab: no key, the list.
    void Enter();
    void Search();
    void setShspList();
    void ApplyRights(bool approve);
    void ApplyColumns();
    void CloseQueries();

    void ViewDocument();
    void PrintList();
    void ExportList();
    void ApproveAll();
    void ApproveOne();
    void DeleteDocument();
    void ChangeDate();
    void AddLines();
    void ModifyLine();
    void DeleteLine();

    TQuery& List() const;
    TQuery& Lines() const;
    QString CurrentNumber() const;
    // The kind of the document under the cursor.
    const TStockWindowKind& CurrentKind() const { return KindOfNumber(kinds, CurrentNumber()); }
    // Shows the list again with the cursor on the number.
    void Relocate(const QString& number);

    QLineEdit* tchkKey;
    QLabel* LabelDjh;
    TDataGrid* cxGrid2View;
    TDataGrid* cxGrid3View;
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

private:
    // Approves one listed document: the window's test, the firm's rule, then
    // checkDj. The window's refusal is returned, not shown.
    QString ApproveListed(const QString& number, const QString& date);

    // What the window's kinds share.
    const TStockWindowKind& Shared() const { return *kinds.front(); }
    // The pending list's columns: the kind's own, or the framework's.
    QList<TGridColumn> ListColumns() const;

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
