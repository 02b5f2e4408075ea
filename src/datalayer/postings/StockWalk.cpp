/*
 * Replays ledger rows in memory to work out the quantity, average cost and stock value around each
 * of them. A caller passes a starting state, the rows in order with their kinds decoded, and the
 * decimals to round to; the walk fills each row's fresh figures and leaves the last ones in the
 * state. The kind predicates decide which way a row moves the stock and whether it resets the
 * average. Nothing is written back here: stored and fresh figures are only compared, exactly or
 * within a tolerance.
 */
#include "StockWalk.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/Rights.h"
#include <cmath>
#include <cstring>
#include <QByteArray>

namespace {

struct TKindName {
    const char* name;
    TLedgerKind kind;
};

// Other has no entry because it is what a failed lookup returns. Names must be two characters,
// since the lookup compares exactly two bytes.
constexpr TKindName kKinds[] = {
    {"cj", TLedgerKind::cj}, {"ct", TLedgerKind::ct}, {"xs", TLedgerKind::xs}, {"xt", TLedgerKind::xt},
    {"sc", TLedgerKind::sc}, {"st", TLedgerKind::st}, {"ly", TLedgerKind::ly}, {"lt", TLedgerKind::lt},
    {"pd", TLedgerKind::pd}, {"db", TLedgerKind::db}, {"bs", TLedgerKind::bs}, {"by", TLedgerKind::by},
    {"jg", TLedgerKind::jg}, {"pl", TLedgerKind::pl}, {"bf", TLedgerKind::bf}, {"qc", TLedgerKind::qc},
};

// These rows lower the stock by their gl_sl, so a negative quantity raises it.
bool IsOutKind(TLedgerKind k)
{
    return k == TLedgerKind::xs || k == TLedgerKind::xt || k == TLedgerKind::ly || k == TLedgerKind::lt;
}

bool IsInKind(TLedgerKind k) { return k != TLedgerKind::Other && !IsOutKind(k); }

// Kinds that recompute the average (qc included) and kinds under the zero-stock rule (qc not).
bool RecomputesAverage(TLedgerKind k, double sl)
{
    switch (k) {
    case TLedgerKind::cj:
    case TLedgerKind::ct:
    case TLedgerKind::jg:
    case TLedgerKind::sc:
    case TLedgerKind::st:
    case TLedgerKind::qc:
    case TLedgerKind::pd:
        return true;
    // A transfer averages only on the side that receives goods; the sending side leaves at the
    // average it already has.
    case TLedgerKind::db:
        return sl > 0;
    default:
        return false;
    }
}

bool ZeroStockTakesPrice(TLedgerKind k, double sl) { return k != TLedgerKind::qc && RecomputesAverage(k, sl); }

// The stock value of a quantity at an average, rounded as the walk keeps it.
double StockValue(double q, double p, const TWalkRounding& r)
{
    // With totalDecimals 2 and price 4, 3 at 1.1111 gives 3.3333, kept as 3.33. The outer rounding
    // caps the value at the price decimals even when totalDecimals is larger.
    const double v = q == 0 ? 0 : p * q;
    return RoundTo(RoundTo(v, r.roundTotals ? r.totalDecimals : r.price), r.price);
}

} // namespace

TLedgerKind LedgerKindOf(const char* flag, int length)
{
    if (!flag || length != 2)
        return TLedgerKind::Other;
    for (const TKindName& k : kKinds)
        if (std::memcmp(k.name, flag, 2) == 0)
            return k.kind;
    return TLedgerKind::Other;
}

TLedgerKind LedgerKindOf(const QString& flag)
{
    const QByteArray f = flag.toLatin1();
    return LedgerKindOf(f.constData(), int(f.size()));
}

TWalkRounding TWalkRounding::Current()
{
    TWalkRounding r;
    r.price = Comm::PriceDecimals;
    r.qty = Comm::QtyDecimals;
    r.roundTotals = IsTrueText(Comm::Param_cs_zjews);
    r.totalDecimals = Comm::Param_cs_jews.isEmpty() ? 2 : Comm::Param_cs_jews.toInt();
    return r;
}

bool TWalkRow::Changed() const
{
    // Exact comparison, so even a difference in the last bit counts as a change.
    for (int f = 0; f < FigureCount; ++f)
        if (stored[f] != fresh[f])
            return true;
    return false;
}

void WalkLedgerRows(TWalkState& st, std::vector<TWalkRow>& rows, const TWalkRounding& r, bool opensPair)
{
    size_t first = 0;
    bool pOpening = true;
    st.openingAverageUsed = rows.empty();
    if (opensPair && !rows.empty() && rows.front().carryForward) {
        // What the close carried (gl_sl, gl_dj, gl_zje), not its running
        // figures, which a walk from a back-dated row may have rewritten.
        // An average change on the row since revalues what it carries.
        TWalkRow& carried = rows.front();
        carried.fresh[SqSl] = carried.fresh[Kc] = st.qty = carried.sl;
        carried.fresh[SqJe] = carried.zje;
        if (carried.revalued) {
            st.avg = RoundTo(carried.stored[Pjjj], r.price);
            st.value = StockValue(st.qty, st.avg, r);
        } else {
            st.avg = carried.dj;
            st.value = carried.zje;
        }
        carried.fresh[Pjjj] = st.avg;
        carried.fresh[Kczje] = st.value;
        // The carried quantity is already in the state; walking this row as well would add it
        // twice.
        first = 1;
        pOpening = false;
    }
    double q = st.qty;
    double p = st.avg;
    double v = st.value;
    // pOpening and vOpening track whether the average and the value still derive from the average
    // the walk opened with.
    bool vOpening = false;
    for (size_t i = first; i < rows.size(); ++i) {
        TWalkRow& row = rows[i];
        row.fresh[SqSl] = q;
        row.fresh[SqJe] = v;
        const double s = row.sl;
        double qa = 0;
        double va = 0;
        // A row of kind Other takes neither branch: it moves no stock but still gets its running
        // figures.
        if (IsInKind(row.kind)) {
            qa = q;
            va = v;
            double sa = s;
            double za = row.zje;
            // A movement against the sign of the stock averages magnitudes.
            if ((s > 0 && q < 0) || (s < 0 && q > 0)) {
                // With -5 in stock worth -50, receiving 10 for 120 gives 170 / 15 = 11.33 at two
                // decimals, and the 5 left are worth 56.65.
                qa = std::fabs(qa);
                va = std::fabs(va);
                sa = std::fabs(sa);
                za = std::fabs(za);
            }
            q += s;
            qa += sa;
            va += za;
        } else if (IsOutKind(row.kind)) {
            q -= s;
        }
        if (RecomputesAverage(row.kind, s) && q != 0 && qa != 0) {
            // Rounded before the test so that a floating-point residue counts as empty stock and
            // falls to the zero-stock rule below.
            q = RoundTo(q, r.qty);
            if (q != 0) {
                p = std::fabs(va / qa);
                pOpening = vOpening;
            }
        }
        if (ZeroStockTakesPrice(row.kind, s) && q == 0 && qa != 0) {
            p = row.dj;
            pOpening = false;
        }
        // Comes after both average rules so that it overrides them, and before the value is
        // computed from p.
        if (row.revalued) {
            p = row.stored[Pjjj];
            pOpening = false;
        }
        p = RoundTo(p, r.price);
        q = RoundTo(q, r.qty);
        v = StockValue(q, p, r);
        // An empty stock is worth 0 whatever the average, so its value carries no trace of the
        // opening one.
        vOpening = pOpening && q != 0;
        st.openingAverageUsed = st.openingAverageUsed || pOpening;
        row.fresh[Kc] = q;
        row.fresh[Pjjj] = p;
        row.fresh[Kczje] = v;
    }
    st.qty = q;
    st.avg = p;
    st.value = v;
}

double FirstRowOpeningAverage(const std::vector<TWalkRow>& rows, double goodsAverage)
{
    return !rows.empty() && rows.front().carriesAverage ? rows.front().stored[Pjjj] : goodsAverage;
}

// The relative term allows for double precision on large figures: around 1,000,000 the tolerance
// grows from 0.0000005 to 0.0000015.
bool SameFigure(double a, double b) { return std::fabs(a - b) <= 5e-7 + 1e-12 * std::fabs(a); }
