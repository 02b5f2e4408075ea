#pragma once
#include <QList>
#include <QString>

// The receivables and payables ledger jxc_ysyfk: one row per amount posted
// against a customer ("kh") or a supplier ("ghs"), each carrying the party's
// running balance in the order k_rq, then id.

// Re-walks the party's balances from fromDate on and copies the last one into
// kh_lwje / ghs_lwje.
void RecalcPartyBalance(const QString& partySn, const QString& kind, const QString& fromDate);
// Re-walks every party of the kind ("kh" or "ghs"), forbidden ones too, or the
// one party given, from fromDate on, in one transaction.
void RecalcPartyBalances(const QString& kind, const QString& partySn, const QString& fromDate);
// k_ljje of the party's latest entry dated on or before date ("0" when none);
// with beforeId neither empty nor "0", only entries with a smaller id count.
QString GetBalanceAsOf(const QString& partySn, const QString& kind, const QString& beforeId, const QString& date);
// The party's latest balance rounded to 2 decimals, "0" when it has no entry.
QString GetCurrentBalance(const QString& partySn, const QString& kind);

// The balance after an entry, as the walk stores it.
double NextPartyBalance(double balance, double qcje, double yfje, double sfje);

// One item of a keyed list: what the operator sees and the key it carries.
struct TSettleMode {
    QString text;
    QString key;
    bool operator==(const TSettleMode&) const = default;
};
// The settlement modes of the purchase ("cg") and sales ("xs") windows; the
// chosen index is stored as the document's settlement mode.
QList<TSettleMode> FillSettleModes(const QString& kind);
