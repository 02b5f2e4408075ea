#pragma once
#include "datalayer/sql/NumText.h"
#include <QString>
#include <QtGlobal>
#include <vector>

// The moving-average walk over one goods in one warehouse, in memory. The
// re-walk, the full replay and the invariant checker share it, so what the
// checker expects is exactly what the postings write.

enum class TLedgerKind : quint8 { Other, cj, ct, xs, xt, sc, st, ly, lt, pd, db, bs, by, jg, pl, bf, qc };

TLedgerKind LedgerKindOf(const char* flag, int length);
TLedgerKind LedgerKindOf(const QString& flag);

// Decimal places the walk rounds to, read from the parameter cache.
struct TWalkRounding {
    int price = 2;
    int qty = 2;
    bool roundTotals = false; // cs_zjews: stock values to totalDecimals first
    int totalDecimals = 2;
    static TWalkRounding Current();
};

// Running figures after a row: quantity, moving-average cost, stock value.
struct TWalkState {
    double qty = 0;
    double avg = 0;
    double value = 0;
    // Set by the walk when the average it opened with reaches a row's figures
    // or its end (the opening value counts as not derived from that average).
    bool openingAverageUsed = false;
};

enum TFigure { SqSl, SqJe, Kc, Pjjj, Kczje, FigureCount };

struct TWalkRow {
    qint64 id = 0;
    TLedgerKind kind = TLedgerKind::Other;
    double sl = 0;  // gl_sl
    double zje = 0; // gl_zje
    double dj = 0;  // gl_dj
    double stored[FigureCount] = {};
    double fresh[FigureCount] = {};
    // A carry-forward row of a period close (qc, "数据结算结转"): where a closed ledger begins.
    bool carryForward = false;
    bool carriesAverage = false; // gl_pjjj was ever written
    // An average change set the row's gl_pjjj: the average after it, whatever comes before.
    bool revalued = false;

    bool Changed() const;
};

// Walks the rows in their order from the state, filling each row's fresh
// figures; the state ends as the last row left it. When the rows open their
// pair (no earlier row) and the first is a carry-forward row, its own
// quantity, average and value are the pair's state: a re-walk from it
// reproduces the balance it carries.
void WalkLedgerRows(TWalkState& state, std::vector<TWalkRow>& rows, const TWalkRounding& rounding,
                    bool opensPair = false);

// The average a pair opens with when no row comes before the walk: the one
// its first row was posted with (its own gl_pjjj), the goods' g_pjjj when that
// row carries none. The goods' average moves later; the pair's first row is
// the only record of where the pair started, so the postings, the replay and
// the checker all open there.
double FirstRowOpeningAverage(const std::vector<TWalkRow>& rows, double goodsAverage);

// Whether two stored figures agree to the columns' six decimals.
bool SameFigure(double a, double b);
