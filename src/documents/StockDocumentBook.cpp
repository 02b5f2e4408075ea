/*
 * Writes headers and lines of stock documents and changes them while they are pending, by building
 * SQL text. Goods arrive in two ways: AddScannedStockGoods puts a scan straight on the document's
 * lines, while StageRow fills jxc_tempspxf, whose rows InsertStaged later turns into lines.
 * SaveCheckedStockDraft adds the header, and RedatePendingDocument can move it to another date.
 * Operations of several steps open a TTransaction and do their tests inside it; they refuse by
 * returning before Commit. Table and column names are pasted into the statements while row values
 * are bound, so params must follow the order of the question marks.
 */
#include "StockDocumentBook.h"
#include "DocumentBook.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QLatin1Char>
#include <QStringList>

namespace {

// Marks(3) gives "?,?,?", one placeholder for each bound value.
QString Marks(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')); }

// Six decimals apply unless the switch parameter is on; then the configured count does.
int AmountDecimals() { return IsTrueText(Comm::Param_cs_zjews) ? Comm::Param_cs_jews.toInt() : 6; }

} // namespace

// Names and values are collected in one pass, so the nth name meets the nth placeholder:
// {a,1},{b,2} gives "(a,b) values (?,?)" with 1 and 2 bound. An empty list gives no valid
// statement.
void InsertRow(const QString& table, const TColumnValues& values)
{
    QStringList columns;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << column;
        params << value;
    }
    ExecSqlText(QStringLiteral("insert into %1 (%2) values (%3)")
                    .arg(table, columns.join(QLatin1Char(',')), Marks(columns.size())),
                params);
}

// Appends to params rather than replacing it, so callers add the values of their where clause
// afterwards.
QString Assignments(const TColumnValues& columns, QVariantList& params)
{
    QStringList sets;
    for (const auto& [column, value] : columns) {
        sets << column + QStringLiteral("=?");
        params << value;
    }
    return sets.join(QLatin1Char(','));
}

QString AddScannedStockGoods(const TDocumentKind& kind, const QString& number, const QString& date,
                             const QString& goodsSn, double price, const QString& amountPriceColumn,
                             double amountPrice, const TColumnValues& extra)
{
    TTransaction tx;
    // The number is settled first because it may change; the search for an existing line must use
    // the number in force.
    const QString inForce = KeepNumberOwn(kind, number, date);
    const QString own = OwnNewestLineOf(kind, inForce, goodsSn);
    if (!own.isEmpty()) {
        // The amount repeats quantity+1 because the right-hand sides read the row as it was:
        // quantity 2 at 3.5 becomes 3 and 10.5. The tiny addend lifts halves that binary storage
        // leaves just short: 1.005 rounds to 1.01 at two decimals. The row's own price column is
        // used here, not the amountPrice argument.
        ExecSqlText(QStringLiteral("update %1 set %2=%2+1,%3=round(%4*(%2+1)+0.000000001,%5) where id=?")
                        .arg(kind.lines, kind.qty, kind.amount, amountPriceColumn)
                        .arg(AmountDecimals()),
                    {own.toLongLong()});
    } else {
        // The stored price and the price behind the amount may differ, so both are passed in.
        TColumnValues values{{QStringLiteral("gl_djh"), inForce},
                             {QStringLiteral("g_sn"), goodsSn},
                             {QStringLiteral("a_name"), Comm::OperatorName},
                             {QStringLiteral("a_seat"), SeatKey()},
                             {kind.qty, 1},
                             {kind.price, price},
                             {kind.amount, LineAmount(1, amountPrice)}};
        // Appended without looking for duplicates, so extra has to name columns not listed above.
        values.insert(values.end(), extra.begin(), extra.end());
        InsertRow(kind.lines, values);
    }
    tx.Commit();
    return inForce;
}

// Drops the reason for a refusal; an empty number is the sign that nothing was saved.
QString SaveStockDraft(const TDocumentKind& kind, const TStockDraft& d)
{
    return SaveCheckedStockDraft(kind, d).number;
}

TStockSaved SaveCheckedStockDraft(const TDocumentKind& kind, const TStockDraft& d)
{
    TTransaction tx;
    if (const QString closed = ClosedPeriodRefusal(d.date); !closed.isEmpty())
        return {QString(), closed};
    // The check gets the number the header will really carry, so it runs after the number is
    // settled and before the insert.
    const QString number = NumberToSaveUnder(kind, d.number, d.date);
    if (d.check)
        if (const QString refusal = d.check(number); !refusal.isEmpty())
            return {QString(), refusal};
    // Status 0 marks the header as pending, the state that UpdatePendingTotal and
    // RedatePendingDocument test for.
    TColumnValues values{{QStringLiteral("gl_djh"), number},
                         {kind.date, d.date},
                         {QStringLiteral("u_sn"), d.handlerSn},
                         {kind.note, d.note},
                         {QStringLiteral("a_name"), Comm::OperatorName},
                         {kind.status, 0},
                         {kind.checker, QString()},
                         {kind.checkDate, QString()}};
    values.insert(values.end(), d.columns.begin(), d.columns.end());
    values.insert(values.end(), kind.headerConstants.begin(), kind.headerConstants.end());
    InsertRow(kind.header, values);
    tx.Commit();
    return {number, QString()};
}

namespace {

// Runs inside the caller's transaction, so that copying the rows and emptying the staging succeed
// or fail together.
void InsertStaged(const TDocumentKind& kind, const QString& number, const TStagedColumns& columns)
{
    QString targets = QStringLiteral("gl_djh,g_sn,a_name,a_seat");
    QString sources = QStringLiteral("?,g_sn,a_name,a_seat");
    // Sources go into the select as text, so an expression works as well as a column, but it must
    // not bring a placeholder of its own: just the number and the operator are bound.
    for (const auto& [target, source] : columns) {
        targets += QLatin1Char(',') + target;
        sources += QLatin1Char(',') + source;
    }
    ExecSqlText(QStringLiteral("insert into %1 (%2) select %3 from jxc_tempspxf where %4 and "
                               "coalesce(g_sn,'')<>'' order by id")
                    .arg(kind.lines, targets, sources, OwnRow()),
                {number, Comm::OperatorName});
    ClearOperatorTemp();
}

} // namespace

QString MoveStagedStockLines(const TDocumentKind& kind, const QString& number, const QString& date,
                             const TStagedColumns& columns)
{
    TTransaction tx;
    const QString inForce = KeepNumberOwn(kind, number, date);
    InsertStaged(kind, inForce, columns);
    tx.Commit();
    return inForce;
}

// Keeps the number as it is, unlike MoveStagedStockLines. The header's total is not touched;
// UpdatePendingTotal does that.
bool MoveStagedIntoPending(const TDocumentKind& kind, const QString& number, const TStagedColumns& columns)
{
    TTransaction tx;
    if (!StillPending(kind, number))
        return false;
    InsertStaged(kind, number, columns);
    tx.Commit();
    return true;
}

void StageRow(const TColumnValues& columns)
{
    TColumnValues values{{QStringLiteral("a_name"), Comm::OperatorName}, {QStringLiteral("a_seat"), SeatKey()}};
    values.insert(values.end(), columns.begin(), columns.end());
    InsertRow(QStringLiteral("jxc_tempspxf"), values);
}

// An id that is not the operator's own matches no row, and the call then changes nothing.
void UpdateStagedRow(qint64 id, const TColumnValues& columns)
{
    QVariantList params;
    const QString sets = Assignments(columns, params);
    params << id << Comm::OperatorName;
    ExecSqlText(QStringLiteral("update jxc_tempspxf set %1 where id=? and %2").arg(sets, OwnRow()), params);
}

bool UpdatePendingLine(const TDocumentKind& kind, const QString& number, qint64 lineId, const TColumnValues& columns)
{
    TTransaction tx;
    if (!StillPending(kind, number))
        return false;
    QVariantList params;
    const QString sets = Assignments(columns, params);
    // a_name=? follows the pasted assignments, so the operator is bound before the two keys.
    // Matching the number too keeps a line id of another document from being changed.
    params << Comm::OperatorName << lineId << number;
    ExecSqlText(QStringLiteral("update %1 set %2,a_name=? where id=? and gl_djh=?").arg(kind.lines, sets), params);
    tx.Commit();
    return true;
}

// Amounts 10 and 5.5 with sign -1 give -15.5; a document left without lines gets 0 through
// coalesce. It opens no transaction of its own.
void UpdatePendingTotal(const TDocumentKind& kind, const QString& totalColumn, const QString& number)
{
    if (totalColumn.isEmpty())
        return;
    ExecSqlText(QStringLiteral("update %1 set %2=round(?*coalesce((select sum(%3) from %4 where gl_djh=?),0),6) "
                               "where gl_djh=? and %5=0")
                    .arg(kind.header, totalColumn, kind.amount, kind.lines, kind.status),
                {kind.amountSign, number, number});
}

void UpdateOwnLine(const TDocumentKind& kind, qint64 lineId, const TColumnValues& columns)
{
    QVariantList params;
    const QString sets = Assignments(columns, params);
    params << lineId << Comm::OperatorName;
    ExecSqlText(QStringLiteral("update %1 set %2 where id=? and %3").arg(kind.lines, sets, OwnRow()), params);
}

namespace {

// clang-format off
const TRedateKind kRedateKinds[] = {
    {QStringLiteral("PD"), QStringLiteral("jxc_kcpdsp"), QStringLiteral("jxc_kcpd"), QStringLiteral("pd_rq"), QStringLiteral("pd_status")},
    {QStringLiteral("DB"), QStringLiteral("jxc_dbsp"), QStringLiteral("jxc_kcdbd"), QStringLiteral("db_dbrq"), QStringLiteral("db_status")},
    {QStringLiteral("BS"), QStringLiteral("jxc_bssp"), QStringLiteral("jxc_bsd"), QStringLiteral("bs_bsrq"), QStringLiteral("bs_status")},
    {QStringLiteral("BY"), QStringLiteral("jxc_bysp"), QStringLiteral("jxc_byd"), QStringLiteral("by_byrq"), QStringLiteral("by_status")},
};
// clang-format on

} // namespace

// The pointer leads into the static table above, so callers may keep it but do not own it.
const TRedateKind* RedateKindOf(const QString& number)
{
    for (const TRedateKind& k : kRedateKinds)
        if (number.startsWith(k.prefix))
            return &k;
    return nullptr;
}

QString ProposeRedatedNumber(const TRedateKind& k, const QString& date)
{
    return FreeNumberOfDate(k.lines, k.header, k.prefix, date);
}

QString RedatePendingDocument(const TRedateKind& k, const QString& number, const QString& proposed,
                              const QString& date)
{
    TTransaction tx;
    RefuseClosedPeriod(date);
    const QString was = GetSqlValue(
        QStringLiteral("select %1 from %2 where gl_djh=? and %3=0").arg(k.date, k.header, k.status), {number});
    // Comparing the first ten characters ignores a time of day: "2024-03-05 10:20" equals
    // "2024-03-05" and keeps its number. The date passed in must have that same form.
    const QString inForce
        = was.left(10) == date ? number : NumberForNewDate(k.lines, k.header, k.prefix, number, proposed, date);
    // Approved or deleted meanwhile: nothing to move.
    if (ExecSqlText(QStringLiteral("update %1 set gl_djh=?,%2=? where gl_djh=? and %3=0").arg(k.header, k.date, k.status),
                    {inForce, date, number})
        == 0)
        return QString();
    // Comes after the header, whose count of changed rows has just proved the document pending.
    // There is no operator condition, so lines entered by others move too.
    ExecSqlText(QStringLiteral("update %1 set gl_djh=? where gl_djh=?").arg(k.lines), {inForce, number});
    tx.Commit();
    return inForce;
}
