/*
 * Presents a query's rows as grid cells and writes edits back to the query. The columns are either
 * given by SetColumns or, when that list is empty, made from the query's fields. A parallel list,
 * fields, holds each column's position in the query; a model reset empties it and ResolveFields
 * fills it again, and reads go through FieldOf, which answers -1 for a column without a field. An
 * edit goes through setData, which moves the query to the row, changes the one field and posts it.
 */
#include "GridModel.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/sql/Query.h"
#include <QAbstractItemModel>
#include <QMetaType>
#include <QModelIndex>

namespace {

// Tests the value's type, not the column's: in one column some cells can count as numbers and
// others not.
bool IsNumber(const QVariant& v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong; }

} // namespace

TGridModel::TGridModel(TQuery& q, QObject* parent) : TQueryModel(q, parent)
{
    // Field positions change when the query is reopened on other SQL.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] { fields.clear(); });
    // Connected in the constructor, before a view can attach. Slots run in the order of
    // connection, so the positions are ready when a view reacts to the reset.
    connect(this, &QAbstractItemModel::modelReset, this, &TGridModel::ResolveFields);
    ResolveFields();
}

void TGridModel::SetColumns(const QList<TGridColumn>& defs)
{
    // The reset also does the resolving: endResetModel emits modelReset, which runs ResolveFields
    // on the new columns.
    beginResetModel();
    columns = defs;
    automatic = defs.isEmpty();
    fields.clear();
    endResetModel();
}

void TGridModel::ResolveFields()
{
    TQuery& q = Query();
    if (automatic) {
        // Rebuilt at every reset, so automatic columns follow the query; a closed query leaves
        // none.
        columns.clear();
        if (q.Active())
            for (int c = 0; c < q.FieldCount(); ++c)
                columns.append({q.FieldName(c), q.FieldName(c)});
    }
    fields.clear();
    for (const TGridColumn& c : columns)
        fields.push_back(q.Active() ? q.FieldIndex(c.field) : -1);
}

int TGridModel::FieldOf(int column) const
{
    // The bound is the size of fields, not of columns, because fields is empty while a reset is
    // under way.
    return column >= 0 && size_t(column) < fields.size() ? fields[column] : -1;
}

int TGridModel::ColumnOfField(const QString& field) const
{
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int TGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns.size()); }

QString TGridModel::DisplayText(int row, int column) const
{
    const int f = FieldOf(column);
    if (f < 0)
        return {};
    const TGridColumn& def = columns[column];
    // A lookup takes precedence over the number pattern. With the pair ("1", "Cash") a stored 1
    // shows "Cash", and a key without an entry shows as itself.
    if (!def.lookup.isEmpty()) {
        const QString key = Query().CellText(row, f);
        for (const auto& [k, text] : def.lookup)
            if (k == key)
                return text;
        return key;
    }
    const QString& pattern = def.displayFormat;
    if (!pattern.isEmpty()) {
        const QVariant v = Query().CellValue(row, f);
        // A value that is no number ignores the pattern and falls through to the plain cell text.
        if (IsNumber(v))
            return FormatFloat(pattern, v.toDouble());
    }
    return Query().CellText(row, f);
}

QVariant TGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int f = FieldOf(index.column());
    if (f < 0)
        return {};
    const bool bit = Query().IsBitField(f);
    switch (role) {
    case Qt::DisplayRole:
        // A bit field has no text, so that only its check box is drawn.
        return bit ? QVariant() : QVariant(DisplayText(index.row(), index.column()));
    case Qt::EditRole:
        return Query().CellValue(index.row(), f);
    case Qt::ForegroundRole: {
        // The cell's colour wins over the row's; an invalid colour means no choice was made, and
        // with neither the view uses its default.
        QColor color = cellTextColor ? cellTextColor(columns[index.column()].field, Query().CellValue(index.row(), f))
                                     : QColor();
        if (!color.isValid() && rowTextColor)
            color = rowTextColor(index.row());
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::CheckStateRole:
        if (!bit)
            return {};
        return BitChecked(Query().CellValue(index.row(), f)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        // The column's own alignment comes first, then the centre for bit fields, then the side
        // that suits the cell's value.
        const Qt::Alignment a = columns[index.column()].alignment;
        if (a)
            return QVariant::fromValue(a);
        if (bit)
            return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(IsNumber(Query().CellValue(index.row(), f)) ? Qt::AlignRight | Qt::AlignVCenter
                                                                                 : Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columns.size()) {
        if (role == Qt::DisplayRole)
            return columns[section].caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    // Row headers take the base class's default, which numbers the rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = TQueryModel::flags(index);
    const int field = FieldOf(index.column());
    if (!index.isValid() || field < 0 || !columns[index.column()].editable)
        return f;
    // A bit field is toggled through its check box and gets no text editor, so it receives the one
    // flag in place of the other.
    return f | (Query().IsBitField(field) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool TGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int field = FieldOf(index.column());
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)) || index.row() >= rowCount())
        return false;
    const bool bit = Query().IsBitField(field);
    // Each kind of field accepts a single role: a check state for bit fields, an edited value for
    // the others.
    if (role != (bit ? Qt::CheckStateRole : Qt::EditRole))
        return false;
    TQuery& q = Query();
    // Records count from 1 and model rows from 0. The query stays on the edited row afterwards.
    q.SetRecNo(index.row() + 1);
    q.Edit();
    try {
        // Qt::Checked has the value 2, so the state is turned into 1 or 0 before it is stored.
        q.Fields(field).SetValue(bit ? QVariant(value.toInt() == Qt::Checked ? 1 : 0) : value);
        q.Post();
    } catch (...) {
        // Cancel takes the query out of edit mode after a failed set or post; the exception then
        // goes on to the caller, and onEdited is not run.
        q.Cancel();
        throw;
    }
    if (onEdited)
        onEdited(index.row(), index.column());
    return true;
}
