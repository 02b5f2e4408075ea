/*
 * Keeps the running balance in jxc_ysyfk consistent after entries are added, removed or
 * back-dated. A walk takes the last balance before a date, recomputes each entry from that date on
 * in the order k_rq, id, and writes back what changed, by one shifting statement where possible
 * and row by row otherwise. It then copies the closing balance to the customer or supplier record.
 * The other functions read balances from the same order and list the settlement modes.
 */
#include "PartyLedger.h"
#include "datalayer/sql/DataModule.h"
#include "LedgerRows.h"
#include "datalayer/sql/SqlFunctions.h"
#include "StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include <algorithm>
#include <sqlite3.h>
#include <vector>
#include <QLatin1String>
#include <QStringList>

namespace {

TConnection& Conn() { return F_DataModule->ADOConn; }

// ljje is the balance as stored, fresh the one the walk computes; a row needs writing when they
// differ.
struct TEntry {
    qint64 id;
    double qcje, yfje, sfje, ljje;
    double fresh = 0;
};

// Strictly before fromDate, because the walk itself covers every entry of that day; 0 when the
// party has no earlier entry.
double OpeningBalance(const QString& partySn, const QString& kind, const QString& fromDate)
{
    TStatement st(Conn(), QStringLiteral("select k_ljje from jxc_ysyfk where k_type=? and k_ghskh=? and k_rq<? "
                                         "order by k_rq desc,id desc limit 1"));
    st.Bind({kind, partySn, fromDate});
    return st.Step() ? ColumnNumber(st, 0) : 0.0;
}

// The entries of a walk, in a buffer every walk reuses (see the stock walk).
std::vector<TEntry>& EntriesFrom(const QString& partySn, const QString& kind, const QString& fromDate)
{
    // The returned reference is to this one buffer, so the next call overwrites it; use up one
    // party's entries before asking for another's.
    static std::vector<TEntry> entries;
    entries.clear();
    TStatement st(Conn(), QStringLiteral("select id,k_qcje,k_yfje,k_sfje,k_ljje from jxc_ysyfk where k_type=? "
                                         "and k_ghskh=? and k_rq>=? order by k_rq,id"));
    st.Bind({kind, partySn, fromDate});
    while (st.Step())
        entries.push_back({sqlite3_column_int64(st.Handle(), 0), ColumnNumber(st, 1), ColumnNumber(st, 2),
                           ColumnNumber(st, 3), ColumnNumber(st, 4)});
    return entries;
}

void WriteChangedBalances(const std::vector<TEntry>& entries)
{
    TStatement update(Conn(), QStringLiteral("update jxc_ysyfk set k_ljje=? where id=?"));
    for (const TEntry& e : entries) {
        if (e.fresh == e.ljje)
            continue;
        update.Bind({e.fresh, e.id});
        update.Step();
        update.Reset();
    }
}

// A back-dated entry moves every later balance by the same amount: then one
// statement shifts them all, when that gives each exactly its walked balance.
bool ShiftLaterBalances(const QString& partySn, const QString& kind, const std::vector<TEntry>& entries)
{
    const auto first = std::find_if(entries.begin(), entries.end(), [](const TEntry& e) { return e.fresh != e.ljje; });
    if (first == entries.end())
        return true;
    // Example: stored 100, 150 and walked 120, 170 give a shift of 20 that fits both, so one
    // update does. Walked 120, 150 would fail on the second entry, and the rows are then written
    // singly.
    const double shift = first->fresh - first->ljje;
    if (!std::all_of(first, entries.end(), [shift](const TEntry& e) { return AsStored(e.ljje + shift) == e.fresh; }))
        return false;
    // The entries carry no date, so it is looked up; date and id together mark the place in the
    // walk order, leaving earlier entries of the same day untouched.
    const QString date = GetSqlValue(QStringLiteral("select k_rq from jxc_ysyfk where id=?"), {first->id});
    ExecSqlText(QStringLiteral("update jxc_ysyfk set k_ljje=round(coalesce(k_ljje,0)+?,6) where k_type=? and "
                               "k_ghskh=? and k_rq>=? and (k_rq>? or id>=?)"),
                {shift, kind, partySn, date, date, first->id});
    return true;
}

} // namespace

// Rounded at every step as the column is stored, so that a walked balance can be compared exactly
// with the stored one. Example: balance 1000, yfje 500, sfje 480 gives 1020.
double NextPartyBalance(double balance, double qcje, double yfje, double sfje)
{
    return AsStored(qcje + balance + yfje - sfje);
}

// With no entry from fromDate on, the opening balance is what reaches the party's record, so
// removing the last entry also brings kh_lwje or ghs_lwje back.
void RecalcPartyBalance(const QString& partySn, const QString& kind, const QString& fromDate)
{
    TTransaction tx;
    double balance = OpeningBalance(partySn, kind, fromDate);
    std::vector<TEntry>& entries = EntriesFrom(partySn, kind, fromDate);
    for (TEntry& e : entries)
        e.fresh = balance = NextPartyBalance(balance, e.qcje, e.yfje, e.sfje);
    if (!ShiftLaterBalances(partySn, kind, entries))
        WriteChangedBalances(entries);
    if (kind == QLatin1String("kh"))
        ExecSqlText(QStringLiteral("update jxc_khxx set kh_lwje=? where kh_sn=?"), {balance, partySn});
    else if (kind == QLatin1String("ghs"))
        ExecSqlText(QStringLiteral("update jxc_ghsxx set ghs_lwje=? where ghs_sn=?"), {balance, partySn});
    tx.Commit();
}

void RecalcPartyBalances(const QString& kind, const QString& partySn, const QString& fromDate)
{
    const bool customers = kind == QLatin1String("kh");
    QStringList parties;
    if (!partySn.isEmpty()) {
        parties << partySn;
    } else {
        // The codes are gathered before the first walk writes anything; order by id fixes the
        // order of the walks.
        TStatement st(Conn(), customers ? QStringLiteral("select kh_sn from jxc_khxx order by id")
                                        : QStringLiteral("select ghs_sn from jxc_ghsxx order by id"));
        while (st.Step())
            parties << st.Text(0);
    }
    TTransaction tx;
    for (const QString& party : parties)
        RecalcPartyBalance(party, kind, fromDate);
    tx.Commit();
}

// The limit on id is added to the statement and to the parameters under the same condition, so
// placeholders and values stay in step.
QString GetBalanceAsOf(const QString& partySn, const QString& kind, const QString& beforeId, const QString& date)
{
    const bool limited = !beforeId.isEmpty() && beforeId != QLatin1String("0");
    QVariantList params{kind, partySn, date};
    if (limited)
        params << beforeId.toLongLong();
    TStatement st(Conn(), QStringLiteral("select k_ljje from jxc_ysyfk where k_type=? and k_ghskh=? and k_rq<=?")
                              + (limited ? QStringLiteral(" and id<?") : QString())
                              + QStringLiteral(" order by k_rq desc,id desc limit 1"));
    st.Bind(params);
    if (!st.Step())
        return QStringLiteral("0");
    // An entry whose balance is empty also reads as "0", so callers can convert the text to a
    // number.
    const QString value = st.Text(0);
    return value.isEmpty() ? QStringLiteral("0") : value;
}

// Has no date limit, so an entry dated in the future counts too.
QString GetCurrentBalance(const QString& partySn, const QString& kind)
{
    const QString value = GetSqlValue(QStringLiteral("select round(k_ljje+0.000,2) from jxc_ysyfk where k_type=? "
                                                     "and k_ghskh=? order by k_rq desc,id desc limit 1"),
                                      {kind, partySn});
    return value.isEmpty() ? QStringLiteral("0") : value;
}

// The order of the items matters: posting compares the stored mode with "0", the index of the
// first item, to decide that nothing is left owing.
QList<TSettleMode> FillSettleModes(const QString& kind)
{
    QList<TSettleMode> modes{{QStringLiteral("按实付款结算"), QStringLiteral("1")}};
    if (kind == QLatin1String("cg"))
        modes.append({QStringLiteral("余款记入应付帐"), QStringLiteral("2")});
    else if (kind == QLatin1String("xs"))
        modes.append({QStringLiteral("余款记入应收帐"), QStringLiteral("2")});
    return modes;
}
