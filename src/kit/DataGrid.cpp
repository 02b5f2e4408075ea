/*
 * Shows the rows of a shared TQuery in a QTableView, with a band strip above it and a footer strip
 * below. Rows, filter and row order live in the query, column definitions in the model, and sort
 * state and footer texts in the grid. A model reset or an edit runs UpdateSummaries, which refills
 * the footer texts and measured value widths, lets listeners replace footers, then has FitColumns
 * and RefreshStrips use the result. The current row travels both ways between view and query, and
 * the following flag keeps one direction from echoing the other. Exports take the query's values
 * in the header's visual order.
 */
#include "DataGrid.h"
#include "GridModel.h"
#include "GridStrips.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/NumberFormats.h"
#include "ModalService.h"
#include "datalayer/sql/Query.h"
#include "sheet/XlsxWriter.h"
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QMetaType>
#include <QModelIndex>
#include <QPoint>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace {

// SQL LIKE: '%' matches any run, '_' one character, case-insensitive.
bool LikeMatch(QStringView text, QStringView pattern)
{
    // star is the pattern index of the last '%' met, -1 before the first; mark is the text
    // position up to which that '%' has matched so far.
    qsizetype t = 0, p = 0, star = -1, mark = 0;
    while (t < text.size()) {
        // Tested before the literal comparison, so a '%' in the pattern is a wildcard even where
        // the text holds a '%' too. It first matches nothing.
        if (p < pattern.size() && pattern[p] == u'%') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && (pattern[p] == u'_' || pattern[p].toCaseFolded() == text[t].toCaseFolded())) {
            ++p;
            ++t;
        } else if (star >= 0) {
            // Mismatch after a '%': let it take one more character and try the rest of the pattern
            // again. With "abcbc" and "%bc", the first "bc" leaves text over, so the '%' grows to
            // "abc" and the second "bc" ends the match.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    // Trailing '%' signs match an empty run, so an empty text matches "" and "%" but not "_".
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

// The types ExportRows passes on as numbers; other values go out as the query's text.
bool IsNumber(const QVariant& v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong; }

// Editors of the grid's editable cells: a drop-down for lookup columns.
class TGridDelegate : public QStyledItemDelegate {
public:
    TGridDelegate(TGridModel& m, QObject* parent) : QStyledItemDelegate(parent), model(m) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The index column is the logical one, which is also the position in Columns(), however
        // the user has moved the header's sections.
        const TGridColumn& c = model.Columns()[index.column()];
        if (c.lookup.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        // The text is what the user sees; the key travels as item data, which setEditorData
        // searches and setModelData writes back.
        for (const auto& [key, text] : c.lookup)
            combo->addItem(text, key);
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // A stored key missing from the lookup makes findData return -1, which leaves the
        // drop-down with nothing selected.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            m->setData(index, combo->currentData());
        else
            QStyledItemDelegate::setModelData(editor, m, index);
    }

private:
    TGridModel& model;
};

// The widest value of each column: of a number column, over every row shown
// (its largest and its smallest value are the longest texts); of a text
// column, over the first rows, enough for codes, numbers and dates.
std::vector<int> ValueWidths(const TGridModel& model, const TQuery& query, const QFontMetrics& metrics)
{
    constexpr int kTextSample = 200;
    const QList<TGridColumn>& cols = model.Columns();
    std::vector<int> widths(size_t(cols.size()), 0);
    // A width of 0 means not measured, and ContentWidth then leaves the values out of its
    // reckoning.
    if (!query.Active())
        return widths;
    const int rows = query.RecordCount();
    for (int c = 0; c < cols.size(); ++c) {
        // Hidden columns too: rights or options may show them before the rows change.
        const int f = query.FieldIndex(cols[c].field);
        if (f < 0)
            continue;
        int& width = widths[size_t(c)];
        if (cols[c].displayFormat.isEmpty()) {
            // Measures the text as displayed, so a lookup or other model formatting counts rather
            // than the raw value.
            for (int r = 0; r < std::min(rows, kTextSample); ++r)
                width = std::max(width, metrics.horizontalAdvance(model.DisplayText(r, c)));
            continue;
        }
        const auto [least, greatest] = query.NumberRange(f);
        // Zero is always taken into the range: values from 120 to 4500 measure 0 and 4500, values
        // from -30 to -5 measure -30 and 0.
        const double low = std::min(0.0, least), high = std::max(0.0, greatest);
        width = std::max(metrics.horizontalAdvance(FormatFloat(cols[c].displayFormat, low)),
                         metrics.horizontalAdvance(FormatFloat(cols[c].displayFormat, high)));
    }
    return widths;
}

// What a column needs to show its caption, its numbers and its footer uncut,
// and its texts up to its designed width: a grid never makes a column
// narrower than that.
int ContentWidth(const TDataGrid& grid, int logical)
{
    constexpr int kCellPadding = 12;
    const QHeaderView& header = *grid.View().horizontalHeader();
    const std::vector<int>& values = grid.Model().valueWidths;
    const TGridColumn& column = grid.Columns()[logical];
    int width = std::max(header.sectionSizeHint(logical), header.minimumSectionSize());
    // The size check covers the time before the first UpdateSummaries and right after new columns
    // are set, when valueWidths may be shorter than the column list.
    if (size_t(logical) < values.size() && values[size_t(logical)] > 0) {
        const int value = values[size_t(logical)] + kCellPadding;
        // A value 140 wide needs 152 with padding. In a text column designed 80 wide it counts as
        // 80, so long texts are cut; in a column with a display format the full 152 counts.
        width = std::max(width, column.displayFormat.isEmpty() ? std::min(value, column.width) : value);
    }
    // FooterText gives an empty string for a column without a footer, so such a column gets no
    // padding on its account.
    if (const QString text = grid.FooterText(column.field); !text.isEmpty())
        width = std::max(width, grid.fontMetrics().horizontalAdvance(text) + kCellPadding);
    return width;
}

// A grid that keeps its columns' widths widens one its contents no longer
// fit, never narrowing what the user or a layout set.
void WidenToContents(const TDataGrid& grid)
{
    QHeaderView& header = *grid.View().horizontalHeader();
    // Hidden sections are passed over; they are checked when SetColumnVisible shows them and calls
    // FitColumns.
    for (int c = 0; c < grid.Columns().size(); ++c)
        if (!header.isSectionHidden(c) && header.sectionSize(c) < ContentWidth(grid, c))
            header.resizeSection(c, ContentWidth(grid, c));
}

} // namespace

TDataGrid::TDataGrid(TQuery& q, QWidget* parent) : QWidget(parent), query(q)
{
    model = new TGridModel(query, this);
    view = new QTableView(this);
    view->setModel(model);
    // A view does not own its delegate, so the delegate gets the view as its parent to be freed
    // with it.
    view->setItemDelegate(new TGridDelegate(*model, view));
    // The model reports a column number; listeners get the field name, which stays valid when
    // columns are rearranged.
    model->onEdited = [this](int row, int column) { Q_EMIT CellEdited(row, model->Columns()[column].field); };
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setWordWrap(false);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Brings the viewport's resize events to eventFilter, which fits the columns to the new width.
    view->viewport()->installEventFilter(this);
    // Fixed row heights keep a million rows cheap: nothing is measured per row.
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    Header().setSectionsMovable(true);
    Header().setHighlightSections(false);
    Header().setSortIndicatorShown(false);

    bands = new TGridBandStrip(*view, this);
    footer = new TGridFooterStrip(*view, this);
    bands->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bands);
    layout->addWidget(view);
    layout->addWidget(footer);

    // Moving, resizing or scrolling the columns shifts what the strips must line up with. These
    // handlers only redraw the strips and never fit the columns, so a resize made by FitColumns
    // does not start another fit.
    connect(&Header(), &QHeaderView::sectionResized, this, &TDataGrid::RefreshStrips);
    connect(&Header(), &QHeaderView::sectionMoved, this, &TDataGrid::RefreshStrips);
    connect(&Header(), &QHeaderView::geometriesChanged, this, &TDataGrid::RefreshStrips);
    connect(&Header(), &QHeaderView::sectionClicked, this, &TDataGrid::HeaderClicked);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TDataGrid::RefreshStrips);
    // Filtering or sorting that resets the model, and edits that report changed data, both
    // recalculate footers and widths.
    connect(model, &QAbstractItemModel::modelReset, this, &TDataGrid::UpdateSummaries);
    connect(model, &QAbstractItemModel::dataChanged, this, &TDataGrid::UpdateSummaries);
    connect(view, &QTableView::clicked, this, [this](const QModelIndex& i) { Q_EMIT RowClicked(i.row()); });
    connect(view, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { Q_EMIT RowDoubleClicked(i.row()); });
    connect(view, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { Q_EMIT ContextMenuRequested(view->viewport()->mapToGlobal(p)); });
    // Must come after setModel, which gives the view the selection model connected here; a later
    // setModel would install another one without this connection.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (following || !current.isValid())
            return;
        following = true;
        // View rows count from 0 and record numbers from 1, so row 0 is record 1. While following
        // is set, FollowQuery ignores the query's answer to this move.
        query.SetRecNo(current.row() + 1);
        following = false;
        // Sent after the flag is cleared, so a listener that moves the query again is still
        // followed by the view.
        Q_EMIT CurrentRowChanged(current.row());
    });
    connect(&query, &TQuery::CurrentChanged, this, &TDataGrid::FollowQuery);
    // Last, because fitting the columns resizes sections, and the connected RefreshStrips needs
    // both strips to exist.
    ApplyColumnDefinitions();
    UpdateSummaries();
}

// A grid destroyed while shown hides its children in QWidget's destructor,
// which moves the header after this grid's own members are gone.
TDataGrid::~TDataGrid()
{
    disconnect(&Header(), nullptr, this, nullptr);
    disconnect(view->horizontalScrollBar(), nullptr, this, nullptr);
}

QHeaderView& TDataGrid::Header() const { return *view->horizontalHeader(); }

void TDataGrid::SetColumns(const QList<TGridColumn>& columns)
{
    model->SetColumns(columns); // the model's reset recalculates the footer
    // Comes after the reset because hiding and resizing act on the header sections of the new
    // columns.
    ApplyColumnDefinitions();
}

const QList<TGridColumn>& TDataGrid::Columns() const { return model->Columns(); }

int TDataGrid::ColumnIndex(const QString& field) const { return model->ColumnOfField(field); }

// The reference is writable, but writing through it notifies nobody. The setters below therefore
// tell the view, the header or the summaries themselves after each change.
TGridColumn& TDataGrid::Column(const QString& field)
{
    const int c = ColumnIndex(field);
    if (c < 0)
        throw EDbError(QStringLiteral("grid column %1 not found").arg(field));
    return model->Column(c);
}

void TDataGrid::ApplyColumnDefinitions()
{
    const QList<TGridColumn>& cols = model->Columns();
    const bool editable = std::any_of(cols.begin(), cols.end(), [](const TGridColumn& c) { return c.editable; });
    // Edit triggers belong to the whole view, so a single editable column turns them on; the
    // model's item flags then decide which cells open an editor.
    view->setEditTriggers(editable ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    QStringList bandNames;
    for (int c = 0; c < cols.size(); ++c) {
        view->setColumnHidden(c, !cols[c].visible);
        // A definition without a width leaves the section as wide as it is.
        if (cols[c].width > 0)
            Header().resizeSection(c, cols[c].width);
        bandNames << cols[c].band;
    }
    bands->SetBands(bandNames);
    Header().setSectionResizeMode(QHeaderView::Interactive);
    FitColumns();
    ApplySortIndicator();
}

void TDataGrid::SetColumnVisible(const QString& field, bool visible)
{
    // The definition is changed along with the view, since ApplyColumnDefinitions hides and shows
    // columns from it. Column throws for an unknown field before anything has changed.
    Column(field).visible = visible;
    view->setColumnHidden(ColumnIndex(field), !visible);
    FitColumns();
    RefreshStrips();
}

bool TDataGrid::ColumnVisible(const QString& field) const
{
    const int c = ColumnIndex(field);
    // Asks the view rather than the definition; an unknown field counts as not visible instead of
    // throwing.
    return c >= 0 && !view->isColumnHidden(c);
}

void TDataGrid::SetColumnCaption(const QString& field, const QString& caption)
{
    Column(field).caption = caption;
    const int c = ColumnIndex(field);
    // The caption was written past the model, so the header has to be told to repaint it. A longer
    // caption may also need a wider column, hence the fit.
    Q_EMIT model->headerDataChanged(Qt::Horizontal, c, c);
    FitColumns();
}

void TDataGrid::SetDisplayFormat(const QString& field, const QString& pattern)
{
    // An unchanged pattern returns early and saves a recalculation of the sums and widths of every
    // column.
    if (Column(field).displayFormat == pattern)
        return;
    Column(field).displayFormat = pattern;
    view->viewport()->update();
    UpdateSummaries(); // the values' widths change with their format
}

void TDataGrid::SetFooterFormat(const QString& field, const QString& pattern)
{
    if (Column(field).footerFormat == pattern)
        return;
    Column(field).footerFormat = pattern;
    UpdateSummaries();
}

QStringList TDataGrid::VisibleFields() const
{
    QStringList out;
    // Walks the positions on screen and translates each to the model's column: after the third
    // column is dragged to the front, position 0 gives logical index 2.
    for (int visual = 0; visual < Header().count(); ++visual) {
        const int logical = Header().logicalIndex(visual);
        if (!Header().isSectionHidden(logical))
            out << model->Columns()[logical].field;
    }
    return out;
}

void TDataGrid::SetBanded(bool on)
{
    // Remembered apart from the strip's visibility because ExportCaptions also depends on it.
    banded = on;
    bands->setVisible(on);
}

void TDataGrid::SetAutoWidth(bool on)
{
    autoWidth = on;
    FitColumns();
}

void TDataGrid::FitColumns()
{
    // Without automatic widths columns only grow here, so switching the option off keeps the
    // widths last fitted.
    if (!autoWidth) {
        WidenToContents(*this);
        return;
    }
    // Designed widths scaled to the width there is; a column whose share falls
    // below what its contents need keeps that width and the others share what
    // is left.
    const QList<TGridColumn>& cols = model->Columns();
    QList<int> shown;
    for (int visual = 0; visual < Header().count(); ++visual) {
        const int logical = Header().logicalIndex(visual);
        if (!Header().isSectionHidden(logical))
            shown << logical;
    }
    const int available = view->viewport()->width();
    // A grid not laid out yet may have no width to share; the viewport's resize event brings
    // another fit.
    if (shown.isEmpty() || available <= 0)
        return;
    // At least 1, so that columns without a designed width still get a share and the total used as
    // divisor starts above zero.
    const auto designedWidth = [&cols](int logical) { return std::max(cols[logical].width, 1); };
    int needed = 0;
    for (int logical : shown)
        needed += ContentWidth(*this, logical);
    if (needed > available) {
        // Squeezed, they would still not fit: each keeps its design, and a scroll bar shows the rest.
        for (int logical : shown)
            Header().resizeSection(logical, std::max(designedWidth(logical), ContentWidth(*this, logical)));
        return;
    }
    QList<bool> pinned(shown.size(), false);
    int flexible = available;
    int designed = 0;
    for (int logical : shown)
        designed += designedWidth(logical);
    // Pinning a column shrinks what the others share, which can push another below its contents,
    // so passes repeat until none is pinned. With 300 available, three columns designed 100 and
    // contents of 150, 50 and 50, the first is pinned at 150 and the other two share 150 by their
    // designs, 75 each. Once all are pinned, designed is 0 and the loop ends before dividing by
    // it.
    for (bool changed = true; changed && designed > 0;) {
        changed = false;
        for (int i = 0; i < shown.size(); ++i)
            if (!pinned[i] && designedWidth(shown[i]) * flexible / designed < ContentWidth(*this, shown[i])) {
                pinned[i] = changed = true;
                flexible -= ContentWidth(*this, shown[i]);
                designed -= designedWidth(shown[i]);
            }
    }
    // Each flexible column's edge at its share of the running designed width,
    // so the rounding spreads one pixel at a time rather than piling on the last.
    int designedSoFar = 0;
    for (int i = 0; i < shown.size(); ++i) {
        int w = ContentWidth(*this, shown[i]);
        if (!pinned[i]) {
            // Three columns designed 100 sharing 200 have their edges at 66, 133 and 200, so they
            // become 66, 67 and 67 wide and add up to exactly 200.
            const int left = designedSoFar * flexible / designed;
            designedSoFar += designedWidth(shown[i]);
            w = std::max(w, designedSoFar * flexible / designed - left);
        }
        Header().resizeSection(shown[i], w);
    }
}

void TDataGrid::SetFooterVisible(bool visible) { footer->setVisible(visible); }
// isHidden reports the strip's own setting; isVisible would also be false while the window itself
// is not shown.
bool TDataGrid::FooterVisible() const { return !footer->isHidden(); }

QString TDataGrid::FooterText(const QString& field) const
{
    // Keys are lower-cased on writing and reading, so the case of a field name does not matter.
    const auto it = footerTexts.find(field.toLower());
    return it == footerTexts.end() ? QString() : it->second;
}

void TDataGrid::SetFooterText(const QString& field, const QString& text)
{
    // Lasts until UpdateSummaries clears the map. Setting it from SummariesCalculated, which is
    // emitted after that clearing, puts it back on each calculation.
    footerTexts[field.toLower()] = text;
    FitColumns();
    RefreshStrips();
}

double TDataGrid::Sum(const QString& field) const
{
    // A closed query or an unknown field sums to 0 rather than throwing, so footers can be
    // calculated before the query is opened.
    const int f = query.Active() ? query.FieldIndex(field) : -1;
    if (f < 0)
        return 0;
    return query.NumberSum(f);
}

void TDataGrid::UpdateSummaries()
{
    footerTexts.clear();
    const int rows = query.Active() ? query.RecordCount() : 0;
    for (const TGridColumn& c : model->Columns()) {
        QString text;
        switch (c.footer) {
        case TFooterKind::None:
            // No entry is stored, and FooterText then returns an empty string.
            continue;
        case TFooterKind::Text:
            text = c.footerText;
            break;
        case TFooterKind::Count:
            // The footer text serves as a prefix: "Rows: " over 12 rows gives "Rows: 12".
            text = c.footerText + QString::number(rows);
            break;
        case TFooterKind::Sum: {
            const double sum = Sum(c.field);
            text = c.footerFormat.isEmpty() ? FloatToText(sum) : FormatFloat(c.footerFormat, sum);
        }
        }
        footerTexts[c.field.toLower()] = text;
    }
    // Measured before the signal, because a listener calling SetFooterText fits the columns at
    // once and needs current widths. The fit after the signal takes in the listeners' footers.
    model->valueWidths = ValueWidths(*model, query, view->fontMetrics());
    Q_EMIT SummariesCalculated();
    FitColumns();
    RefreshStrips();
}

void TDataGrid::RefreshStrips()
{
    QStringList texts;
    QList<bool> right;
    // Both lists follow the model's column order, hidden columns included, so an entry's position
    // is its logical index.
    for (const TGridColumn& c : model->Columns()) {
        texts << FooterText(c.field);
        right << (c.footer == TFooterKind::Sum);
    }
    footer->SetTexts(texts, right);
    bands->update();
}

bool TDataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport's own size is what the columns share; it settles after the grid's.
    if (watched == view->viewport() && event->type() == QEvent::Resize) {
        FitColumns();
        RefreshStrips();
    }
    // The base class result lets the event go on to the viewport, which still has to handle its
    // own resize.
    return QWidget::eventFilter(watched, event);
}

void TDataGrid::SetQuickFilter(const QString& text, const QStringList& fields)
{
    if (text.isEmpty() || !query.Active()) {
        ClearFilter();
        return;
    }
    // Field names are resolved once here instead of for every row. Unknown ones are skipped; if
    // none is known, no row passes the filter.
    std::vector<int> cols;
    for (const QString& f : fields)
        if (const int c = query.FieldIndex(f); c >= 0)
            cols.push_back(c);
    // Captured by value, since the query runs the function after this call has returned.
    query.SetFilter([cols, text](const TQuery& q, int r) {
        for (const int c : cols)
            if (q.RawText(r, c).contains(text, Qt::CaseInsensitive))
                return true;
        return false;
    });
}

void TDataGrid::SetLikeFilter(const QString& field, const QString& pattern)
{
    // Unlike the quick filter, an unknown field throws. The pattern must cover the whole text:
    // "12%" finds values starting with 12, while "12" finds only 12 itself.
    const int col = query.FieldIndex(field);
    if (col < 0)
        throw EDbError(QStringLiteral("%1: field %2 not found").arg(query.Name(), field));
    query.SetFilter([col, pattern](const TQuery& q, int r) { return LikeMatch(q.RawText(r, col), pattern); });
}

void TDataGrid::ClearFilter() { query.ClearFilter(); }

void TDataGrid::SetRowTextColor(std::function<QColor(int row)> color) { model->rowTextColor = std::move(color); }

void TDataGrid::SetCellTextColor(std::function<QColor(const QString& field, const QVariant& value)> color)
{
    model->cellTextColor = std::move(color);
}

void TDataGrid::SetMultiSelect(bool on)
{
    view->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> TDataGrid::SelectedRows() const
{
    // The selection lists rows in no promised order; the set sorts them.
    std::set<int> rows;
    for (const QModelIndex& i : view->selectionModel()->selectedRows())
        rows.insert(i.row());
    return QList<int>(rows.begin(), rows.end());
}

int TDataGrid::CurrentRow() const
{
    const QModelIndex i = view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TDataGrid::FollowQuery(int row)
{
    // Turns away a move the view itself started, a row the model does not have, and the row
    // already current.
    if (following || row < 0 || row >= model->rowCount() || row == CurrentRow())
        return;
    following = true;
    int column = 0;
    // Picks the first column not hidden, so that the current cell is one the user can see; the
    // search stops at the last column if all are hidden.
    while (column < model->columnCount() - 1 && view->isColumnHidden(column))
        ++column;
    // Fires currentRowChanged, whose handler returns at once while following is set.
    // CurrentRowChanged is therefore not emitted for moves that come from the query.
    view->setCurrentIndex(model->index(row, column));
    following = false;
}

void TDataGrid::HeaderClicked(int section)
{
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) {
        ClearSort();
        return;
    }
    const QString field = model->Columns().value(section).field;
    // Another column starts ascending; the sorted one flips. Clicking an unsorted column gives
    // true, the next click false, the one after that true again.
    SortBy(field, sortField.compare(field, Qt::CaseInsensitive) != 0 || !sortAscending);
}

void TDataGrid::SortBy(const QString& field, bool ascending)
{
    sortField = field;
    sortAscending = ascending;
    // State and indicator are settled before the handler runs, so a handler that reads SortField
    // or resets the columns finds the new sort.
    ApplySortIndicator();
    if (sortHandler) {
        sortHandler(field, ascending);
        return;
    }
    // A field the query does not have leaves the row order alone.
    const int col = query.Active() ? query.FieldIndex(field) : -1;
    if (col >= 0)
        query.Sort({{col, ascending}});
}

void TDataGrid::ClearSort()
{
    sortField.clear();
    sortAscending = true;
    ApplySortIndicator();
    // The handler gets an empty field as the sign to drop its order; without a handler the query
    // gets an empty list of sort keys.
    if (sortHandler)
        sortHandler(QString(), true);
    else if (query.Active())
        query.Sort({});
}

void TDataGrid::ApplySortIndicator()
{
    // A sort field without a column hides the arrow but is kept, so ApplyColumnDefinitions can
    // show the arrow again once the column is back.
    const int c = sortField.isEmpty() ? -1 : ColumnIndex(sortField);
    Header().setSortIndicatorShown(c >= 0);
    if (c >= 0)
        Header().setSortIndicator(c, sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QStringList TDataGrid::ExportCaptions() const
{
    const QStringList fields = VisibleFields();
    QStringList out;
    for (const QString& f : fields)
        out << model->Columns()[ColumnIndex(f)].caption;
    if (!banded)
        return out;
    // A sheet has no band row: a caption that several bands repeat (数量 under
    // 上期, 入库, 出库 and 结存) carries its band's name.
    const QStringList plain = out;
    // Counts in the untouched copy: had the first repeated caption already got its band in the
    // counted list, the last one would look unique and stay bare.
    for (int i = 0; i < out.size(); ++i)
        if (plain.count(plain[i]) > 1)
            out[i] = model->Columns()[ColumnIndex(fields[i])].band + plain[i];
    return out;
}

QList<QVariantList> TDataGrid::ExportRows() const
{
    std::vector<int> fields;
    for (const QString& f : VisibleFields())
        fields.push_back(model->FieldOf(ColumnIndex(f)));
    QList<QVariantList> rows;
    const int count = query.Active() ? query.RecordCount() : 0;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QVariantList cells;
        for (const int f : fields) {
            // A column without a query field still yields an empty cell, which keeps the row's
            // cells under their captions.
            if (f < 0) {
                cells << QVariant();
                continue;
            }
            const QVariant v = query.CellValue(r, f);
            // Checked before IsNumber, so a bit is exported as its text even when its value is
            // held as a number.
            if (query.IsBitField(f))
                cells << BitText(v);
            else
                cells << (IsNumber(v) ? v : QVariant(query.CellText(r, f)));
        }
        rows << cells;
    }
    return rows;
}

void TDataGrid::ExportXlsx(const QString& path, const QString& sheetName) const
{
    WriteXlsx(path, sheetName, ExportCaptions(), ExportRows());
}

QList<TDataGrid::TColumnState> TDataGrid::ColumnStates() const
{
    QList<TColumnState> out;
    for (int visual = 0; visual < Header().count(); ++visual) {
        const int logical = Header().logicalIndex(visual);
        // Hidden columns are listed too. Qt gives 0 as the size of a hidden section, which
        // ApplyColumnStates takes as no saved width.
        out.append({model->Columns()[logical].field, Header().sectionSize(logical), !Header().isSectionHidden(logical)});
    }
    return out;
}

void TDataGrid::ApplyColumnStates(const QList<TColumnState>& states)
{
    int visual = 0;
    for (const TColumnState& s : states) {
        const int logical = ColumnIndex(s.field);
        if (logical < 0)
            continue;
        // Known fields take positions 0, 1, 2 and so on, and columns the layout does not name end
        // up behind them. With columns A, B, C and states C, A the order becomes C, A, B.
        Header().moveSection(Header().visualIndex(logical), visual++);
        if (s.width > 0)
            Header().resizeSection(logical, s.width);
        // Keeps the definition in line with the header, as SetColumnVisible does.
        model->Column(logical).visible = s.visible;
        view->setColumnHidden(logical, !s.visible);
    }
    // A grid fitted to its width keeps the saved order and visibility; its widths are fitted again.
    FitColumns();
    RefreshStrips();
}

bool ExportGridWithDialog(TDataGrid& grid, QWidget* parent)
{
    // The list's name (its window's title) is the proposed file name.
    const QString name = parent ? parent->window()->windowTitle() : QString();
    QString path = GetSaveFileName(parent, QStringLiteral("导出"), DefaultFileName(name, QStringLiteral("xlsx")),
                                   QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty())
        return false;
    // "list.xls" becomes "list.xlsx" by one letter; "list" and "list.v2" get the whole extension,
    // and "list.XLSX" stays as it is.
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        path += QLatin1Char('x');
    else if (!path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    // An exception from the export leaves this function, so ShowExported and the true result
    // follow only an export that returned normally.
    grid.ExportXlsx(path);
    ShowExported({path});
    return true;
}
