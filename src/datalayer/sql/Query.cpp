/*
 * Loads the whole result of an SQL query into column stores and serves it as a cursor that can be
 * filtered, sorted and edited. A row has two numbers: the physical one in the stores, which stays
 * the same until the next load, and its visible position, which order maps to a physical row.
 * Filtering, sorting and deleting change order and leave the cells in place. Edits gather by
 * column in pending until Post writes them to the base table and then to the stores.
 */
#include "Query.h"
#include "Connection.h"
#include "DbError.h"
#include "NumText.h"
#include "ResultLoader.h"
#include "RowOrder.h"
#include <QCollator>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLocale>
#include <QMetaType>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

QString TField::FieldName() const { return q->FieldName(col); }
QVariant TField::Value() const { return q->CurrentValue(col); }
bool TField::IsNull() const { return Value().isNull(); }

QString TField::AsString() const
{
    q->RequireActive();
    // A value not yet posted wins over the stored cell and is formatted by the rules TextAt uses,
    // so 1 set in a bit column already reads "True".
    if (auto it = q->pending.find(col); it != q->pending.end()) {
        const QVariant& v = it->second;
        if (v.isNull())
            return QString();
        if (v.typeId() == QMetaType::Double)
            return FloatToText(v.toDouble());
        if (v.typeId() == QMetaType::Bool || q->IsBitField(col))
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return v.toString();
    }
    if (q->order.empty())
        return QString();
    return q->TextAt(q->PhysicalRow(), col);
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    // Text is parsed with a decimal point whatever the locale; text that is no number gives 0.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toDouble();
    return v.toDouble();
}

qint64 TField::AsInteger() const
{
    const QVariant v = Value();
    // Halves go away from zero: 2.5, as a double or as text, gives 3 and -2.5 gives -3, where a
    // plain cast would cut to 2 and -2.
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    if (v.typeId() == QMetaType::QString)
        return std::llround(v.toString().trimmed().toDouble());
    return v.toLongLong();
}

bool TField::AsBoolean() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // "true" in any case and any non-zero number count as true: " 1 " is true, while "0" and
        // "yes" are false.
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || (s.toDouble() != 0);
    }
    return v.toDouble() != 0;
}

void TField::SetValue(const QVariant& v) { q->SetCurrentValue(col, v); }

TQuery::TQuery(QString n, TConnection* c, QObject* parent) : QObject(parent), name(std::move(n)), conn(c) {}

void TQuery::SetSql(const QString& text, const QVariantList& values, const QStringList& columns)
{
    // Closing comes first so that rows of the old statement are never shown under the new text and
    // its parameters.
    Close();
    sql = text;
    params = values;
    loadOrder = columns;
}

void TQuery::Open(const QString& text, const QVariantList& values, const QStringList& columns)
{
    SetSql(text, values, columns);
    Open();
}

void TQuery::Open()
{
    // The old rows are dropped before the new ones are read, so two results are not held at once.
    // If reading throws, the dataset is left closed.
    if (Active())
        Close();
    std::vector<TColumn> fresh;
    int rows = 0;
    {
        TStatement st(*conn, sql);
        st.Bind(params);
        sqlite3_stmt* h = st.Handle();
        const int n = sqlite3_column_count(h);
        fresh.resize(n);
        for (int i = 0; i < n; ++i) {
            TColumn& c = fresh[i];
            c.name = QString::fromUtf8(sqlite3_column_name(h, i));
            // SQLite returns null for the declared type, table and origin of a column that is an
            // expression. They are kept as empty strings, which WritesToBase later takes to mean
            // that the column cannot be written.
            const char* decl = sqlite3_column_decltype(h, i);
            c.declType = decl ? QString::fromUtf8(decl).toLower() : QString();
            const char* table = sqlite3_column_table_name(h, i);
            const char* origin = sqlite3_column_origin_name(h, i);
            c.originTable = table ? QString::fromUtf8(table) : QString();
            c.originName = origin ? QString::fromUtf8(origin) : QString();
            c.isBit = c.declType == QLatin1String("bit") || c.declType == QLatin1String("boolean");
        }
        // These pointers lead into fresh, so fresh must not grow or move until LoadRows has
        // returned.
        std::vector<TColumnStore*> stores;
        for (TColumn& c : fresh)
            stores.push_back(&c.cells);
        rows = LoadRows(st, stores);
    }
    for (TColumn& c : fresh)
        c.cells.Finish();
    cols = std::move(fresh);
    physicalCount = rows;
    // One flag per physical row: a deleted row keeps its cells, and RebuildOrder skips it by this
    // flag.
    deleted.assign(rows, false);
    // Needs cols and physicalCount in place, as it looks up columns by name and sorts by their
    // cells. An unknown column throws while the state is still Inactive.
    OrderLoadedRows();
    // What the rows read did not reuse of the ones closed before them.
    ReleaseKeptPages();
    // The state turns to Browse before the filter and the slots of Reset run, and because First
    // throws on a closed dataset.
    state = TState::Browse;
    RebuildOrder();
    Q_EMIT Reset();
    First();
}

void TQuery::Close()
{
    // Values still in pending are discarded, not posted. The sort keys go too, but the filter
    // stays and applies again at the next Open.
    const bool was = Active();
    state = TState::Inactive;
    cols.clear();
    physicalCount = 0;
    deleted.clear();
    loadedOrder.clear();
    order.clear();
    pending.clear();
    sortKeys.clear();
    cur = 0;
    eof = bof = true;
    if (was)
        Q_EMIT Reset();
}

void TQuery::Requery()
{
    // Remembers the current row by its id, since physical numbers and positions mean nothing after
    // a reload. If the id is gone or filtered out, Locate finds nothing and the cursor stays on
    // the first row.
    QVariant id;
    const int idCol = FieldIndex(QStringLiteral("id"));
    if (Active() && idCol >= 0 && !order.empty())
        id = CurrentValue(idCol);
    auto keepFilter = filter;
    // Open closes the dataset first, which clears sortKeys, so they are saved here and applied by
    // a second RebuildOrder.
    auto keepSort = sortKeys;
    Open();
    filter = keepFilter;
    sortKeys = keepSort;
    RebuildOrder();
    Q_EMIT Reset();
    First();
    if (id.isValid())
        Locate(QStringLiteral("id"), {id});
}

void TQuery::RequireActive() const
{
    if (!Active())
        throw EDbError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name));
}

void TQuery::RequireRow() const
{
    RequireActive();
    if (order.empty())
        throw EDbError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(name));
}

void TQuery::SetCurrent(int index)
{
    // pending belongs to the row being left, so it is written before cur moves; if Post throws,
    // the cursor stays. A posted insert goes to the end of order, so index still names the same
    // row.
    if (state == TState::Edit || state == TState::Insert)
        Post();
    cur = index;
    Q_EMIT CurrentChanged(RecNo() - 1);
}

void TQuery::SetRecNo(int recNo)
{
    RequireActive();
    if (order.empty())
        return;
    // Record numbers count from 1 and are clamped: with 10 rows, 0 goes to the first and 99 to the
    // tenth.
    SetCurrent(std::clamp(recNo - 1, 0, RecordCount() - 1));
    eof = bof = false;
}

void TQuery::First()
{
    RequireActive();
    SetCurrent(0);
    bof = true;
    // An empty dataset is at both ends at once, so a loop that runs until eof does not enter its
    // body.
    eof = order.empty();
}

void TQuery::Last()
{
    RequireActive();
    SetCurrent(std::max(0, RecordCount() - 1));
    eof = true;
    bof = order.empty();
}

void TQuery::Next()
{
    RequireActive();
    if (cur + 1 < RecordCount()) {
        SetCurrent(cur + 1);
        eof = bof = false;
    } else {
        // On the last row the cursor stays and just eof is set. A loop of First, then Next until
        // eof, thus visits each visible row once, the last included.
        eof = true;
    }
}

void TQuery::Prior()
{
    RequireActive();
    if (cur > 0) {
        SetCurrent(cur - 1);
        eof = bof = false;
    } else {
        bof = true;
    }
}

bool TQuery::Locate(const QString& fields, const QVariantList& values, bool caseInsensitive)
{
    RequireActive();
    const QStringList names = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    std::vector<int> idx;
    for (const QString& f : names) {
        const int i = FieldIndex(f.trimmed());
        if (i < 0)
            throw EDbError(QStringLiteral("%1: Field '%2' not found").arg(name, f.trimmed()));
        idx.push_back(i);
    }
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < RecordCount(); ++r) {
        bool match = true;
        for (size_t k = 0; k < idx.size() && match; ++k) {
            // A null or missing value is sought as empty text, which matches both null cells and
            // empty strings, but not a number 0.
            const QString want = values.value(int(k)).isNull() ? QString() : values.value(int(k)).toString();
            const QVariant have = ValueAt(order[r], idx[k]);
            // Numbers are compared as numbers, so "5.0" finds 5; the tolerance absorbs binary
            // noise such as 0.1 + 0.2 against 0.3. A sought text that is no number does not match
            // a numeric cell.
            if (have.typeId() == QMetaType::Double || have.typeId() == QMetaType::LongLong) {
                bool ok = false;
                const double w = want.toDouble(&ok);
                match = ok ? std::abs(w - have.toDouble()) < 1e-9 : false;
            } else {
                match = TextAt(order[r], idx[k]).compare(want, cs) == 0;
            }
        }
        if (match) {
            SetCurrent(r);
            eof = bof = false;
            return true;
        }
    }
    // Without a match the cursor does not move and an edit in progress stays pending.
    return false;
}

QString TQuery::FieldName(int col) const { return cols.at(col).name; }

int TQuery::FieldIndex(const QString& field) const
{
    // Case is ignored, and of several columns with the same name the leftmost wins.
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TField TQuery::FieldByName(const QString& field)
{
    RequireActive();
    const int i = FieldIndex(field);
    if (i < 0)
        throw EDbError(QStringLiteral("%1: Field '%2' not found").arg(name, field));
    return TField(this, i);
}

TField TQuery::Fields(int col)
{
    RequireActive();
    if (col < 0 || col >= FieldCount())
        throw EDbError(QStringLiteral("%1: List index out of bounds (%2)").arg(name).arg(col));
    return TField(this, col);
}

bool TQuery::IsBitField(int col) const { return cols.at(col).isBit; }

QVariant TQuery::ValueAt(int r, int col) const
{
    // r is a physical row. Integers come out as LongLong and reals as Double, the two types that
    // Locate and the sort in RebuildOrder test for to compare by number.
    const TColumnStore& c = cols[col].cells;
    switch (c.Kind(r)) {
    case TColumnStore::TKind::Int:
        return QVariant(qlonglong(c.IntAt(r)));
    case TColumnStore::TKind::Real:
        return QVariant(c.RealAt(r));
    case TColumnStore::TKind::Text: {
        const QByteArrayView b = c.BytesAt(r);
        return QVariant(QString::fromUtf8(b.data(), b.size()));
    }
    case TColumnStore::TKind::Blob:
        return QVariant(c.BytesAt(r).toByteArray());
    default:
        return QVariant();
    }
}

QString TQuery::TextAt(int r, int col) const
{
    const TColumn& c = cols[col];
    switch (c.cells.Kind(r)) {
    case TColumnStore::TKind::Int:
        if (c.isBit)
            return c.cells.IntAt(r) ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(c.cells.IntAt(r));
    case TColumnStore::TKind::Real:
        if (c.isBit)
            return c.cells.RealAt(r) != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return FloatToText(c.cells.RealAt(r));
    case TColumnStore::TKind::Text:
    case TColumnStore::TKind::Blob: {
        const QByteArrayView b = c.cells.BytesAt(r);
        return QString::fromUtf8(b.data(), b.size());
    }
    default:
        return QString();
    }
}

// row is a visible position, and an invalid one throws. These read the stored cells, so values
// still in pending do not show.
QVariant TQuery::CellValue(int row, int col) const { return ValueAt(order.at(row), col); }
QString TQuery::CellText(int row, int col) const { return TextAt(order.at(row), col); }

double TQuery::CellNumber(int row, int col) const
{
    const int r = order.at(row);
    const TColumnStore& c = cols[col].cells;
    switch (c.Kind(r)) {
    case TColumnStore::TKind::Int:
        return double(c.IntAt(r));
    case TColumnStore::TKind::Real:
        return c.RealAt(r);
    case TColumnStore::TKind::Null:
        return 0;
    default:
        return ValueAt(r, col).toDouble();
    }
}

void TQuery::CellNumbers(int firstRow, int col, std::span<double> out) const
{
    // The sign is tested first because the cast would hide it: -1 as size_t plus a size of 1 wraps
    // to 0 and would pass the second test.
    if (firstRow < 0 || size_t(firstRow) + out.size() > order.size())
        throw EDbError(QStringLiteral("%1: rows out of range").arg(name));
    if (cols.at(size_t(col)).cells.NumbersAt({order.data() + firstRow, out.size()}, out.data()))
        return;
    // The slow path fills the whole span again, so it does not matter what the column wrote before
    // it declined.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = CellNumber(firstRow + int(i), col);
}

// Calls f with the column's visible cells as numbers, a block of rows at a time, in order.
template <typename F>
void TQuery::ForEachNumberBlock(int col, F f) const
{
    std::array<double, 4096> block;
    // The last block is cut to what is left: 10000 rows come as 4096, 4096 and 1808.
    for (size_t first = 0; first < order.size(); first += block.size()) {
        const std::span<double> part(block.data(), std::min(block.size(), order.size() - first));
        CellNumbers(int(first), col, part);
        f(part);
    }
}

double TQuery::NumberSum(int col) const
{
    double sum = 0;
    ForEachNumberBlock(col, [&](std::span<const double> part) {
        for (const double v : part)
            sum += v;
    });
    return sum;
}

std::pair<double, double> TQuery::NumberRange(int col) const
{
    double low = 0, high = 0;
    // Every row shown: the range the column kept as it was read.
    if (int(order.size()) == physicalCount && cols.at(size_t(col)).cells.NumberRange(low, high))
        return {low, high};
    // Marks that the first block has set the bounds. Without it the initial 0 would take part, and
    // values from 3 to 8 would give a low of 0.
    bool any = false;
    ForEachNumberBlock(col, [&](std::span<const double> part) {
        const auto [least, greatest] = std::minmax_element(part.begin(), part.end());
        low = any ? std::min(low, *least) : *least;
        high = any ? std::max(high, *greatest) : *greatest;
        any = true;
    });
    return {low, high};
}

// These take a physical row, the number RebuildOrder hands to a filter. A filter cannot use
// CellValue for it, as order is only partly built while the filter runs.
QVariant TQuery::RawValue(int r, int col) const { return ValueAt(r, col); }
QString TQuery::RawText(int r, int col) const { return TextAt(r, col); }

QVariant TQuery::CurrentValue(int col) const
{
    RequireActive();
    if (auto it = pending.find(col); it != pending.end())
        return it->second;
    // The row being inserted has no cells yet, so a column not set so far reads as null and not as
    // the row the cursor was on.
    if (order.empty() || state == TState::Insert)
        return QVariant();
    return ValueAt(PhysicalRow(), col);
}

void TQuery::SetCurrentValue(int col, const QVariant& v)
{
    if (state != TState::Edit && state != TState::Insert)
        throw EDbError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(name));
    // Any value is accepted here; conversion to the column's type waits until Post.
    pending[col] = v;
}

void TQuery::AppendCell(TColumn& c, const QVariant& v) { c.cells.Append(v); }

void TQuery::StoreCell(TColumn& c, int r, const QVariant& v) { c.cells.Set(r, v); }

void TQuery::OrderLoadedRows()
{
    loadedOrder.clear();
    if (loadOrder.isEmpty())
        return;
    std::vector<TOrderKey> keys;
    for (const QString& key : loadOrder) {
        const bool descending = key.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive);
        // The suffix " desc" with its space is 5 characters, so "date desc" leaves "date".
        const QString column = descending ? key.chopped(5) : key;
        const int col = FieldIndex(column);
        if (col < 0)
            throw EDbError(QStringLiteral("%1: Field '%2' not found").arg(name, column));
        keys.push_back({&cols[col].cells, descending});
    }
    loadedOrder = OrderRows(keys, physicalCount);
}

void TQuery::RebuildOrder()
{
    order.clear();
    order.reserve(physicalCount);
    const int ordered = int(loadedOrder.size());
    for (int i = 0; i < physicalCount; ++i) {
        // Rows posted after the load have no place in loadedOrder and follow it by number: with 3
        // rows loaded as 2, 0, 1 and one inserted, the sequence is 2, 0, 1, 3. Without a load
        // order ordered is 0 and all rows go by number. cur is not adjusted, so callers must
        // reposition it.
        const int r = i < ordered ? loadedOrder[i] : i;
        if (!deleted[r] && (!filter || filter(*this, r)))
            order.push_back(r);
    }
    if (sortKeys.empty())
        return;
    QCollator coll(QLocale(QLocale::Chinese, QLocale::China));
    // Digits within text compare by value, so "A2" sorts before "A10".
    coll.setNumericMode(true);
    // The sort must be stable: rows equal in all keys keep the order in which they were loaded.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (auto [col, asc] : sortKeys) {
            const QVariant va = ValueAt(a, col), vb = ValueAt(b, col);
            int cmp;
            const bool numeric = (va.typeId() == QMetaType::Double || va.typeId() == QMetaType::LongLong)
                && (vb.typeId() == QMetaType::Double || vb.typeId() == QMetaType::LongLong);
            // A null sorts before any value when ascending and after it when descending; two nulls
            // tie and leave the decision to the next key.
            if (va.isNull() || vb.isNull())
                cmp = int(!va.isNull()) - int(!vb.isNull());
            else if (numeric)
                cmp = va.toDouble() < vb.toDouble() ? -1 : (va.toDouble() > vb.toDouble() ? 1 : 0);
            else
                cmp = coll.compare(va.toString(), vb.toString());
            if (cmp != 0)
                return asc ? cmp < 0 : cmp > 0;
        }
        return false;
    });
}

void TQuery::SetFilter(TFilter predicate)
{
    RequireActive();
    filter = std::move(predicate);
    RebuildOrder();
    Q_EMIT Reset();
    First();
}

void TQuery::ClearFilter()
{
    // Cleared even on a closed dataset, as the filter outlives Close and would otherwise apply at
    // the next Open.
    filter = nullptr;
    if (!Active())
        return;
    RebuildOrder();
    Q_EMIT Reset();
    First();
}

void TQuery::Sort(const std::vector<std::pair<int, bool>>& keys)
{
    RequireActive();
    // The cursor follows the row and not the position, so its physical number is kept across the
    // rebuild; -1 matches no row.
    const int physical = order.empty() ? -1 : PhysicalRow();
    sortKeys = keys;
    RebuildOrder();
    Q_EMIT Reset();
    const auto it = std::find(order.begin(), order.end(), physical);
    // Set directly because SetCurrent would post an edit in progress; pending stays valid, as the
    // cursor is still on the same row.
    cur = it == order.end() ? 0 : int(it - order.begin());
    eof = bof = order.empty();
    Q_EMIT CurrentChanged(RecNo() - 1);
}

QString TQuery::BaseTable() const
{
    if (!updateTable.isEmpty())
        return updateTable;
    // In a join the table that supplies an id column is the one written to: select a.id, b.name
    // over a and b updates a. If no column comes from an id, all table columns must share one
    // table.
    for (const TColumn& c : cols)
        if (c.originName.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 && !c.originTable.isEmpty())
            return c.originTable;
    QString table;
    for (const TColumn& c : cols) {
        if (c.originTable.isEmpty())
            continue;
        if (!table.isEmpty() && table.compare(c.originTable, Qt::CaseInsensitive) != 0)
            throw EDbError(QStringLiteral("%1: Cannot update a query over several tables without a base table").arg(name));
        table = c.originTable;
    }
    if (table.isEmpty())
        throw EDbError(QStringLiteral("%1: Query is not updatable").arg(name));
    return table;
}

bool TQuery::WritesToBase(int col, const QString& table) const
{
    const TColumn& c = cols[col];
    if (c.originTable.isEmpty())
        return false;
    // Columns looked up from other tables are left out, and so is the id, which identifies the row
    // and is not to be changed.
    return c.originTable.compare(table, Qt::CaseInsensitive) == 0
        && c.originName.compare(QLatin1String("id"), Qt::CaseInsensitive) != 0;
}

int TQuery::BaseIdColumn(const QString& table) const
{
    // Goes by the origin name, so an id selected under an alias is found too.
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].originName.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0
            && cols[i].originTable.compare(table, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TQuery::Append()
{
    RequireActive();
    if (state == TState::Edit || state == TState::Insert)
        Post();
    // The new row exists only in pending until Post; until then order and cur stay as they were.
    pending.clear();
    state = TState::Insert;
}

void TQuery::Edit()
{
    RequireRow();
    // Posting an insert moves the cursor to the new row, so that is the row edited next. A second
    // Edit on the same row keeps the values already set.
    if (state == TState::Insert)
        Post();
    if (state == TState::Edit)
        return;
    pending.clear();
    state = TState::Edit;
}

void TQuery::Cancel()
{
    pending.clear();
    if (Active())
        state = TState::Browse;
}

void TQuery::Post()
{
    if (state != TState::Edit && state != TState::Insert)
        return;
    // Found before anything is written: a throw here, or from the statements below, leaves the
    // state and pending in place, so the caller can correct the values or cancel.
    const QString table = BaseTable();
    QStringList names;
    QVariantList values;
    for (auto& [col, v] : pending) {
        if (!WritesToBase(col, table))
            continue;
        QVariant out = v;
        const TColumn& c = cols[col];
        if (c.isBit && !v.isNull())
            out = (v.typeId() == QMetaType::QString)
                ? QVariant(v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                           || v.toString().toDouble() != 0 ? 1 : 0)
                : QVariant(v.toDouble() != 0 ? 1 : 0);
        else if (c.declType.startsWith(QLatin1String("numeric")) && !v.isNull()) {
            // Rounded to the six decimals the column keeps, so memory and database agree:
            // 1.2345678 becomes 1.234568. Text that is no number, an empty string included,
            // becomes null.
            bool ok = true;
            const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble();
            out = ok ? QVariant(AsStored(d)) : QVariant();
        }
        // The converted value replaces the one entered, since the stores are filled from pending
        // further down. The key already exists, so the loop's iterator stays valid.
        pending[col] = out;
        names << c.originName;
        values << out;
    }
    const int idCol = BaseIdColumn(table);
    if (state == TState::Insert) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const QString text = names.isEmpty()
            ? QStringLiteral("insert into %1 default values").arg(table)
            : QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        conn->Exec(text, values);
        // Later edits and deletes of this row address it by id, so the new id goes into its cells.
        if (idCol >= 0)
            pending[idCol] = QVariant(qlonglong(conn->LastInsertId()));
        // Each column gets a cell, null where nothing was set, because the stores must stay equal
        // in length. Defaults filled in by the database thus show only after a Requery.
        for (int c = 0; c < FieldCount(); ++c) {
            auto it = pending.find(c);
            AppendCell(cols[c], it == pending.end() ? QVariant() : it->second);
        }
        ++physicalCount;
        deleted.push_back(false);
        // The row goes to the end whatever the sort or filter says; the next RebuildOrder puts it
        // in its place or hides it.
        order.push_back(physicalCount - 1);
        // Cleared before the signals, so that a slot moving the cursor does not post the same row
        // again.
        pending.clear();
        state = TState::Browse;
        cur = RecordCount() - 1;
        eof = bof = false;
        Q_EMIT RowInserted(cur);
        Q_EMIT CurrentChanged(cur);
        return;
    }
    if (idCol < 0)
        throw EDbError(QStringLiteral("%1: Cannot update a row without its id").arg(name));
    if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral("=?");
        // The id is bound last, matching "update t set a=?,b=? where id=?".
        values << ValueAt(PhysicalRow(), idCol);
        conn->Exec(QStringLiteral("update %1 set %2 where id=?").arg(table, sets.join(QLatin1Char(','))), values);
    }
    // Takes all of pending, including looked-up columns that were not sent to the database, so the
    // row shows them until it is read again.
    for (auto& [col, v] : pending)
        StoreCell(cols[col], PhysicalRow(), v);
    pending.clear();
    state = TState::Browse;
    Q_EMIT RowChanged(cur);
}

void TQuery::Delete()
{
    RequireRow();
    // An insert not yet posted has no database row to delete, and the row under the cursor must
    // stay.
    if (state == TState::Insert) {
        Cancel();
        return;
    }
    pending.clear();
    state = TState::Browse;
    const QString table = BaseTable();
    const int idCol = BaseIdColumn(table);
    if (idCol < 0)
        throw EDbError(QStringLiteral("%1: Cannot delete a row without its id").arg(name));
    // The database goes first: if it refuses, the row stays visible and unmarked.
    conn->Exec(QStringLiteral("delete from %1 where id=?").arg(table), {ValueAt(PhysicalRow(), idCol)});
    // Must precede the erase, after which the cursor's position would stand for another row.
    deleted[PhysicalRow()] = true;
    const int removed = cur;
    order.erase(order.begin() + cur);
    Q_EMIT RowRemoved(removed);
    // The row after the deleted one moves up under the cursor, so a deleting loop must not also
    // call Next. Deleting the last of 3 rows steps back from position 2 to 1.
    if (cur >= RecordCount())
        cur = std::max(0, RecordCount() - 1);
    eof = order.empty();
    bof = order.empty();
    Q_EMIT CurrentChanged(RecNo() - 1);
}
