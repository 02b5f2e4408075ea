#pragma once
#include "ColumnStore.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

class TConnection;
class TQuery;

// A column of a query by name: read as text/number/flag, written while the
// query is in edit or insert state.
class TField {
public:
    TField(TQuery* query, int column) : q(query), col(column) {}
    QString FieldName() const;
    QVariant Value() const;
    QString AsString() const;
    double AsFloat() const;
    qint64 AsInteger() const;
    bool AsBoolean() const;
    bool IsNull() const;
    void SetValue(const QVariant& v);
    TField& operator=(const QVariant& v)
    {
        SetValue(v);
        return *this;
    }

private:
    TQuery* q;
    int col;
};

// A shared cursor: SQL text, a static result read whole, a current row, a
// client-side filter and sort, and row edits written back to one base table by id.
// Rows are kept column-wise, each column as compactly as its values allow
// (TColumnStore), so a million ledger rows stay small.
class TQuery : public QObject {
    Q_OBJECT
public:
    enum class TState { Inactive, Browse, Edit, Insert };
    using TFilter = std::function<bool(const TQuery&, int physicalRow)>;

    TQuery(QString name, TConnection* connection, QObject* parent = nullptr);

    const QString& Name() const { return name; }
    TConnection& Connection() const { return *conn; }

    // SQL text and bound values (positional '?'), and the result columns the
    // rows are ordered by once read, as "order by" would order them (see
    // RowOrder.h; a column followed by " desc" descending); empty keeps the
    // statement's own order.
    void SetSql(const QString& sql, const QVariantList& params = {}, const QStringList& loadOrder = {});
    const QString& Sql() const { return sql; }
    const QVariantList& Params() const { return params; }
    void Open();
    void Open(const QString& sql, const QVariantList& params = {}, const QStringList& loadOrder = {});
    void Close();
    void Requery(); // reopen the same text, staying on the row with the same id when there is one
    bool Active() const { return state != TState::Inactive; }
    TState State() const { return state; }

    // Navigation over the visible (filtered, sorted) rows.
    int RecordCount() const { return int(order.size()); }
    bool IsEmpty() const { return order.empty(); }
    int RecNo() const { return order.empty() ? 0 : cur + 1; } // 1-based
    void SetRecNo(int recNo);
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof; }
    bool Bof() const { return bof; }
    // Moves to the first visible row whose fields (';'-separated) equal the values.
    bool Locate(const QString& fields, const QVariantList& values, bool caseInsensitive = false);

    int FieldCount() const { return int(cols.size()); }
    QString FieldName(int col) const;
    int FieldIndex(const QString& name) const; // -1 when missing
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    TField FieldByName(const QString& name);
    TField Fields(int col);
    bool IsBitField(int col) const;

    // Cell access by visible row, for grids and exports.
    QVariant CellValue(int row, int col) const;
    QString CellText(int row, int col) const;
    // A cell as CellValue(row, col).toDouble() gives it, without making the variant.
    double CellNumber(int row, int col) const;
    // CellNumber of out.size() visible rows from firstRow: a column's sums
    // and ranges over a million rows without a call per cell.
    void CellNumbers(int firstRow, int col, std::span<double> out) const;
    // The sum of a column's CellNumber over the visible rows, added in their
    // order, and the least and the greatest of them (0 and 0 for no rows).
    double NumberSum(int col) const;
    std::pair<double, double> NumberRange(int col) const;
    // Cell access by physical row, for filter predicates.
    QVariant RawValue(int physicalRow, int col) const;
    QString RawText(int physicalRow, int col) const;

    void SetFilter(TFilter predicate);
    void ClearFilter();
    bool Filtered() const { return bool(filter); }
    // Sorts the visible rows by columns (index, ascending); an empty list restores the SQL order.
    void Sort(const std::vector<std::pair<int, bool>>& keys);

    // Editing. The base table is named here for queries over a join; otherwise it
    // is the table the id column comes from.
    void SetUpdateTable(const QString& table) { updateTable = table; }
    void Append();
    void Insert() { Append(); }
    void Edit();
    void Post();
    void Cancel();
    void Delete();

Q_SIGNALS:
    void Reset();
    void RowChanged(int row);
    void RowInserted(int row);
    void RowRemoved(int row);
    void CurrentChanged(int row);

private:
    friend class TField;
    struct TColumn {
        QString name;
        QString declType;
        QString originTable;
        QString originName;
        bool isBit = false;
        TColumnStore cells;
    };

    void RequireActive() const;
    void RequireRow() const;
    int PhysicalRow() const { return order[cur]; }
    template <typename F>
    void ForEachNumberBlock(int col, F f) const;
    void StoreCell(TColumn& c, int physicalRow, const QVariant& v);
    void AppendCell(TColumn& c, const QVariant& v);
    QVariant ValueAt(int physicalRow, int col) const;
    QString TextAt(int physicalRow, int col) const;
    QVariant CurrentValue(int col) const;
    void SetCurrentValue(int col, const QVariant& v);
    void OrderLoadedRows();
    void RebuildOrder();
    void SetCurrent(int index);
    QString BaseTable() const;
    int BaseIdColumn(const QString& table) const;
    bool WritesToBase(int col, const QString& table) const;

    QString name;
    TConnection* conn;
    QString sql;
    QVariantList params;
    QString updateTable;
    TState state = TState::Inactive;
    std::vector<TColumn> cols;
    int physicalCount = 0;
    std::vector<bool> deleted;
    QStringList loadOrder;
    TLargeVector<int> loadedOrder; // the read rows in loadOrder; empty: as read
    TLargeVector<int> order;
    std::vector<std::pair<int, bool>> sortKeys;
    TFilter filter;
    int cur = 0;
    bool eof = true;
    bool bof = true;
    std::map<int, QVariant> pending;
};
