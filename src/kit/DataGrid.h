#pragma once
#include "GridColumn.h"
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTableView>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <map>

class QTableView;
class QHeaderView;
class TQuery;
class TGridModel;
class TGridBandStrip;
class TGridFooterStrip;

// The data grid of the windows: a table view over a shared query, in a table
// or banded view (band captions above grouped columns), with a footer row of
// counts and sums in red that follows the filter, the quick filter and a
// like-filter applied on the client, multi-select, sorting (on the client, or
// through a handler that re-sorts in SQL), export of the rows shown to .xlsx,
// and a layout (column order, widths, visibility, sort) that GridLayout.h saves.
// The grid follows the query's current row and moves it when the user does.
class TDataGrid : public QWidget {
    Q_OBJECT
public:
    using TSortHandler = std::function<void(const QString& field, bool ascending)>;

    explicit TDataGrid(TQuery& query, QWidget* parent = nullptr);
    ~TDataGrid() override;

    TQuery& Query() const { return query; }
    QTableView& View() const { return *view; }
    TGridModel& Model() const { return *model; }

    // Columns; an empty list shows every field of the query under its name.
    void SetColumns(const QList<TGridColumn>& columns);
    const QList<TGridColumn>& Columns() const;
    int ColumnIndex(const QString& field) const; // -1 when the grid has no such column
    TGridColumn& Column(const QString& field);   // throws EDbError when missing
    void SetColumnVisible(const QString& field, bool visible);
    bool ColumnVisible(const QString& field) const;
    void SetColumnCaption(const QString& field, const QString& caption);
    void SetDisplayFormat(const QString& field, const QString& pattern);
    void SetFooterFormat(const QString& field, const QString& pattern);
    // Visible fields in their on-screen order.
    QStringList VisibleFields() const;

    // Banded view: band captions drawn above the columns that name them.
    void SetBanded(bool banded);
    bool Banded() const { return banded; }

    // Automatic widths scale the designed widths to the grid's width whenever it
    // changes; off (the default), each column keeps its width. The user can
    // resize columns either way.
    void SetAutoWidth(bool on);
    bool AutoWidth() const { return autoWidth; }

    void SetFooterVisible(bool visible);
    bool FooterVisible() const;
    // The footer text of a column after the last calculation.
    QString FooterText(const QString& field) const;
    // Replaces a footer cell until the next calculation; windows do it in
    // SummariesCalculated for footers that come from SQL.
    void SetFooterText(const QString& field, const QString& text);
    // The sum of a field over the rows shown.
    double Sum(const QString& field) const;
    void UpdateSummaries();

    // Filtering on the client (through the query's filter): the rows whose
    // fields, any of them, contain the text (case-insensitive, the SQL
    // LIKE '%text%'); an empty text clears the filter.
    void SetQuickFilter(const QString& text, const QStringList& fields);
    // The rows whose field matches a LIKE pattern ('%' any run, '_' one character).
    void SetLikeFilter(const QString& field, const QString& pattern);
    // The filter lives on the shared query, so a report printed from the query
    // lists exactly the rows the grid shows.
    void ClearFilter();

    // Rows drawn in a colour of their own (rows shown; an invalid colour: the usual one).
    void SetRowTextColor(std::function<QColor(int row)> color);

    void SetMultiSelect(bool on);
    QList<int> SelectedRows() const; // rows shown, ascending
    int CurrentRow() const;          // -1 when there is none

    // Sorting by a header click: none -> ascending -> descending -> ascending;
    // Ctrl+click removes the sort. With a handler set, the handler re-sorts
    // (for example by reopening the query with another order by); an empty field
    // means no column is sorted.
    void SetSortHandler(TSortHandler handler) { sortHandler = std::move(handler); }
    void SortBy(const QString& field, bool ascending);
    void ClearSort();
    const QString& SortField() const { return sortField; }
    bool SortAscending() const { return sortAscending; }

    // The captions of the visible columns and the rows shown, as the grid shows
    // them but with numbers as numbers; in a banded view a caption that
    // several bands repeat is prefixed by its band's name.
    QStringList ExportCaptions() const;
    QList<QVariantList> ExportRows() const;
    // Writes them to an .xlsx file (throws EDbError on failure).
    void ExportXlsx(const QString& path, const QString& sheetName = QStringLiteral("Sheet1")) const;

    // Column order, widths and visibility by field, for layouts.
    struct TColumnState {
        QString field;
        int width = 0;
        bool visible = true;
    };
    QList<TColumnState> ColumnStates() const;   // in on-screen order
    void ApplyColumnStates(const QList<TColumnState>& states); // unknown fields are ignored

Q_SIGNALS:
    void RowClicked(int row);
    void RowDoubleClicked(int row);
    // An editable cell was written to the query.
    void CellEdited(int row, const QString& field);
    void CurrentRowChanged(int row);
    void SummariesCalculated();
    void ContextMenuRequested(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColumnDefinitions();
    void ApplySortIndicator();
    void HeaderClicked(int section);
    void FollowQuery(int row);
    void RefreshStrips();
    void FitColumns();
    QHeaderView& Header() const;

    TQuery& query;
    TGridModel* model;
    QTableView* view;
    TGridBandStrip* bands;
    TGridFooterStrip* footer;
    bool banded = false;
    bool autoWidth = false;
    bool following = false;
    QString sortField;
    bool sortAscending = true;
    TSortHandler sortHandler;
    std::map<QString, QString> footerTexts;
};

// The export command of the list windows: a save dialog with no file name, then
// the grid's visible columns and rows shown written to the chosen file as .xlsx
// (a name typed without extension, or ending in .xls, gets ".xlsx"). False when
// the dialog was cancelled.
bool ExportGridWithDialog(TDataGrid& grid, QWidget* parent);
