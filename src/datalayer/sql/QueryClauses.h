#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The pieces the query windows build their statements from, so that a window's
// SQL reads as one text while every typed or picked value is bound to a '?'
// mark. Each clause starts with " and " and is empty when it adds nothing.
struct TSqlText {
    QString sql;
    QVariantList params;
    // Result columns the rows are ordered by once read, in place of an "order
    // by" that would cost more inside SQLite (see TQuery::SetSql).
    QStringList loadOrder;

    TSqlText& Add(const QString& text, const QVariantList& values = {});
    TSqlText& Add(const TSqlText& clause);
};

// Query bounds of a date range: the start day as "yyyy-MM-dd", the end day
// with " 23:59:59", so that a row stamped with a time on the end day is inside.
QString RangeStartText(const QDate& from);
QString RangeEndText(const QDate& to);
// column >= start and column <= end, compared as text.
TSqlText DateRangeClause(const QString& column, const QDate& from, const QDate& to);
// The range of a statistic that sums the ledger per goods. Over a long range
// the ledger is better read whole through the statistics index, in goods
// order and without visiting a row, than found row by row through the date
// index and sorted: the date column is then kept from choosing its index.
TSqlText SumsDateRangeClause(const QString& column, const QDate& from, const QDate& to);
// The date column as that clause writes it, for statements that bind the
// range themselves.
QString SumsDateColumn(const QString& column, const QDate& from, const QDate& to);

// The keyword (already trimmed and sanitised) in any of the columns: LIKE
// '%keyword%', or equality when exact; both ignore case. Empty adds nothing.
TSqlText KeywordClause(const QStringList& columns, const QString& keyword, bool exact = false);

// Warehouse binding: on when cs_cgyh is "1" and the role is not the administrator's.
bool WarehouseBindingOn();
// With the binding on, only warehouses whose ck_asn lists the operator.
TSqlText WarehouseBindingClause(const QString& asnColumn);
// A warehouse picked in a keyed combo; the "all" key "-1" (or none) adds nothing.
TSqlText WarehouseClause(const QString& column, const QString& key);
// A handler picked by name; empty adds nothing. The ledger keeps the name, and
// one handler's name must not match another's that contains it.
TSqlText HandlerClause(const QString& column, const QString& name);

// A goods class and its subclasses (the code is a prefix); the root (empty
// code) adds nothing.
TSqlText ClassPrefixClause(const QString& column, const QString& classCode);
// Exactly that class; the root adds nothing.
TSqlText ClassExactClause(const QString& column, const QString& classCode);

// The counterpart key of the report windows: a partner code, or "d" + a
// department code; empty for none.
struct TCounterpartKey {
    enum class TKind { None, Partner, Department };
    TKind kind = TKind::None;
    QString code; // without the "d"

    static TCounterpartKey Parse(const QString& key);
};
// Which ledger kinds a counterpart selects: the window's partner kinds, its
// department kinds, or both when no counterpart is picked; with one picked,
// also its code in the counterpart column.
TSqlText CounterpartClause(const QString& kindColumn, const QString& partyColumn, const TCounterpartKey& key,
                           const QStringList& partnerKinds, const QStringList& departmentKinds);
// kindColumn in ('a','b'); the kinds are the window's own constants.
TSqlText KindClause(const QString& kindColumn, const QStringList& kinds);

// The ledger's document rows a, each with its warehouse b, goods d and class c
// (" from ... where ..."): the ledger leads, so that a range is found through
// the date index. Led by the small tables, SQLite (with statistics) walked the
// ledger's goods index once for every goods and warehouse.
QString LedgerDocumentRowsFrom();
// The newest posting first, ordered once read (a TSqlText's loadOrder): sorted
// inside SQLite, every column of half a million rows went through its sorter.
QStringList NewestPostingFirstOnceRead();

// " order by <id> desc": the newest posting first. The order is written so
// that SQLite cannot take it from a walk of the whole table in id order: the
// rows are then found through the date index and only they are sorted.
QString NewestPostingFirst(const QString& idColumn);

// The counterpart pickers' list: the partners that are not forbidden, then
// every department under the key "d" + de_sn, in the partner's column names.
enum class TPartyForm { Suppliers, Customers };
QString MergedPartyListSql(TPartyForm form);
