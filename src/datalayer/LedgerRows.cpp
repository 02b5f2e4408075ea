/*
 * Carries ledger rows between jxc_goodslist and TWalkRow arrays, where a walk recomputes their
 * running figures, and writes back the rows that report a change. ForEachLedgerPair streams the
 * table sorted by pair and hands over one pair at a time. TLedgerScan reads in date order instead
 * and groups the rows afterwards through an index of positions. TLedgerSlice keeps the rows of
 * such a scan and lends out a copy of one pair; the walked figures return to it on the next loan
 * or on writing, so a pair must be walked before either call.
 */
#include "LedgerRows.h"
#include "Connection.h"
#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <QByteArray>

double ColumnNumber(const TStatement& st, int col) { return sqlite3_column_double(st.Handle(), col); }

TWalkRow ReadWalkRow(const TStatement& st, int c)
{
    sqlite3_stmt* h = st.Handle();
    TWalkRow row;
    row.id = sqlite3_column_int64(h, c);
    row.kind = LedgerKindOf(reinterpret_cast<const char*>(sqlite3_column_text(h, c + 1)), sqlite3_column_bytes(h, c + 1));
    row.sl = sqlite3_column_double(h, c + 2);
    row.zje = sqlite3_column_double(h, c + 3);
    row.dj = sqlite3_column_double(h, c + 4);
    // The figures follow the first five columns in the order gl_sqsl, gl_sqje, gl_kc, gl_pjjj,
    // gl_kczje; kWalkColumns, this loop and the update in TFigureWriter must keep the same order.
    for (int f = 0; f < FigureCount; ++f)
        row.stored[f] = sqlite3_column_double(h, c + 5 + f);
    row.carryForward = sqlite3_column_int(h, c + 5 + FigureCount) != 0;
    row.revalued = sqlite3_column_int(h, c + 6 + FigureCount) != 0;
    // A null average reads as 0 above, so the column's type is what tells a missing average from a
    // real 0.
    row.carriesAverage = sqlite3_column_type(h, c + 5 + Pjjj) != SQLITE_NULL;
    return row;
}

namespace {

// Holds one update statement for a whole batch, so the SQL is not prepared again for each row.
class TFigureWriter {
public:
    explicit TFigureWriter(TConnection& conn)
        : st(conn, QStringLiteral("update jxc_goodslist set gl_sqsl=?,gl_sqje=?,gl_kc=?,gl_pjjj=?,gl_kczje=? where id=?"))
    {
    }

    void Write(const TWalkRow& row)
    {
        sqlite3_stmt* h = st.Handle();
        for (int f = 0; f < FigureCount; ++f)
            sqlite3_bind_double(h, f + 1, row.fresh[f]);
        // SQLite numbers bindings from 1: the five figures take 1 to 5 and the id takes 6.
        sqlite3_bind_int64(h, FigureCount + 1, row.id);
        st.Step();
        // SQLite refuses new bindings on a stepped statement until it is reset, so the next Write
        // depends on this.
        sqlite3_reset(h);
    }

private:
    TStatement st;
};

// The pointer belongs to the statement and goes stale at its next step; it is null for a null
// cell.
const char* ColumnText(sqlite3_stmt* h, int col) { return reinterpret_cast<const char*>(sqlite3_column_text(h, col)); }

} // namespace

void WriteChangedRows(TConnection& conn, const std::vector<TWalkRow>& rows)
{
    TFigureWriter writer(conn);
    for (const TWalkRow& row : rows)
        if (row.Changed())
            writer.Write(row);
}

void PairKey(QByteArray& key, const char* goodsSn, const char* warehouseSn)
{
    key.resize(0);
    // The separator keeps goods "A1" in warehouse "2" apart from goods "A" in warehouse "12". A
    // null code gives the same key as an empty one.
    key.append(goodsSn ? goodsSn : "").append('\x01').append(warehouseSn ? warehouseSn : "");
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
}

bool TNoCaseLess::operator()(const QByteArray& a, const QByteArray& b) const
{
    return sqlite3_stricmp(a.constData(), b.constData()) < 0;
}

// The bound is half of the sixth decimal: 0.0000004 of either sign counts as zero, 0.000001 does
// not.
bool IsZeroQty(double qty) { return std::fabs(qty) < 5e-7; }

void ForEachLedgerPair(TConnection& conn,
                       const std::function<void(const TLedgerPair&, std::vector<TWalkRow>&)>& visit)
{
    TStatement st(conn, QStringLiteral("select g_sn,ck_sn,") + kWalkColumns
                            + QStringLiteral(" from jxc_goodslist where g_sn<>'00000000' "
                                             "order by g_sn,ck_sn,gl_kdrq,id"));
    sqlite3_stmt* h = st.Handle();
    QByteArray goods;
    QByteArray warehouse;
    std::vector<TWalkRow> rows;
    // Runs while the select is still open. The rows handed over have all been read by then, and
    // the figures a visit may update are not among the sort columns, so the order of the remaining
    // rows holds.
    auto flush = [&] {
        if (rows.empty())
            return;
        visit({QString::fromUtf8(goods), QString::fromUtf8(warehouse)}, rows);
        rows.clear();
    };
    auto text = [h](int col) {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(h, col)), sqlite3_column_bytes(h, col));
    };
    while (st.Step()) {
        const char* g = reinterpret_cast<const char*>(sqlite3_column_text(h, 0));
        const char* w = reinterpret_cast<const char*>(sqlite3_column_text(h, 1));
        // Codes compare without case, as the columns do.
        if (rows.empty() || sqlite3_stricmp(g ? g : "", goods.constData()) != 0
            || sqlite3_stricmp(w ? w : "", warehouse.constData()) != 0) {
            // The finished pair goes out before its codes are overwritten, since flush names the
            // pair from them.
            flush();
            goods = text(0);
            warehouse = text(1);
        }
        rows.push_back(ReadWalkRow(st, 2));
    }
    // No later row follows the last pair to trigger its visit.
    flush();
}

TLedgerScan::TLedgerScan(TConnection& c, const QString& date, const QString& warehouse)
    : conn(c), fromDate(date), warehouseSn(warehouse)
{
    // The count covers all warehouses and the pseudo goods, which makes it an upper bound only;
    // the test for earlier rows does keep to the chosen warehouse.
    TStatement st(conn, QStringLiteral("select (select count(*) from jxc_goodslist where gl_kdrq>=?),"
                                       "exists (select 1 from jxc_goodslist where gl_kdrq<?")
                            + (warehouseSn.isEmpty() ? QString() : QStringLiteral(" and ck_sn=?"))
                            + QStringLiteral(")"));
    st.Bind({fromDate, fromDate});
    if (!warehouseSn.isEmpty())
        st.Bind(3, warehouseSn);
    st.Step();
    expected = size_t(sqlite3_column_int64(st.Handle(), 0));
    hasEarlier = sqlite3_column_int(st.Handle(), 1) != 0;
}

void TLedgerScan::Read(const QString& columns, const std::function<void(const TStatement&, int)>& read)
{
    QVariantList params{fromDate};
    if (!warehouseSn.isEmpty())
        params << warehouseSn;
    pairOf.reserve(expected);
    TStatement st(conn, QStringLiteral("select g_sn,ck_sn,") + columns
                            + QStringLiteral(" from jxc_goodslist where gl_kdrq>=? and g_sn<>'00000000'")
                            + (warehouseSn.isEmpty() ? QString() : QStringLiteral(" and ck_sn=?"))
                            + QStringLiteral(" order by gl_kdrq,id"));
    st.Bind(params);
    sqlite3_stmt* h = st.Handle();
    QByteArray key;
    key.reserve(64);
    while (st.Step()) {
        PairKey(key, ColumnText(h, 0), ColumnText(h, 1));
        auto pair = index.constFind(key);
        // The size before the insert becomes the pair's number, so pairs count 0, 1, 2 in order of
        // first appearance, not of code.
        if (pair == index.constEnd())
            pair = index.insert(key, int(index.size()));
        // Grows by one per row just as the caller's own array does, so a scan position indexes
        // both.
        pairOf.push_back(pair.value());
        read(st, 2);
    }
    Group();
}

// Counts the rows of each pair and places them in scan order: walk order.
void TLedgerScan::Group()
{
    // A counting sort. With pairOf 0,1,0 the counts make first 0,2,3 and order becomes 0,2,1: pair
    // 0 owns positions 0 and 2, pair 1 owns position 1. Rows keep their reading order within a
    // pair, which is by date and id. The extra entry in first lets End(p) be the start of the next
    // pair.
    const size_t pairs = size_t(index.size());
    first.assign(pairs + 1, 0);
    for (int p : pairOf)
        ++first[size_t(p) + 1];
    for (size_t p = 0; p < pairs; ++p)
        first[p + 1] += first[p];
    order.resize(pairOf.size());
    // A copy of the start offsets, because the loop advances them while first must stay as it is
    // for Begin() and End().
    std::vector<quint32> next(first.begin(), first.end() - 1);
    for (size_t r = 0; r < pairOf.size(); ++r)
        order[next[size_t(pairOf[r])]++] = quint32(r);
}

int TLedgerScan::PairOf(const QString& goodsSn, const QString& warehouseSn) const
{
    QByteArray key;
    PairKey(key, goodsSn.toUtf8().constData(), warehouseSn.toUtf8().constData());
    return index.value(key, -1);
}

std::vector<int> TLedgerScan::PairsByCode() const
{
    std::vector<std::pair<QByteArray, int>> keys;
    keys.reserve(size_t(index.size()));
    for (auto it = index.constBegin(); it != index.constEnd(); ++it)
        keys.emplace_back(it.key(), it.value());
    // Keys are unique, so the pair number never decides the order; the low separator byte puts
    // goods "A" before goods "A1".
    std::sort(keys.begin(), keys.end());
    std::vector<int> pairs;
    pairs.reserve(keys.size());
    for (const auto& k : keys)
        pairs.push_back(k.second);
    return pairs;
}

TLedgerSlice::TLedgerSlice(TConnection& conn, const QString& fromDate, const QString& warehouseSn)
    : scan(conn, fromDate, warehouseSn)
{
    rows.reserve(scan.ExpectedRows());
    // Rows arrive in scan order, so rows[r] is the row that PairOfRow(r) and the positions from
    // Begin() speak of.
    scan.Read(kWalkColumns, [this](const TStatement& st, int c) { rows.push_back(ReadWalkRow(st, c)); });
    walked.assign(size_t(scan.PairCount()), false);
}

void TLedgerSlice::KeepWalked()
{
    if (lentPair < 0)
        return;
    // Lent rows stand in the order of Begin(), so both are stepped together. A borrower may change
    // the figures but must not add, remove or reorder rows.
    const quint32* at = scan.Begin(lentPair);
    for (const TWalkRow& row : lent)
        std::copy(std::begin(row.fresh), std::end(row.fresh), std::begin(rows[*at++].fresh));
    lentPair = -1;
}

std::vector<TWalkRow>& TLedgerSlice::Rows(const QString& goodsSn, const QString& warehouseSn)
{
    // Must come before lent is cleared, or the figures walked for the previous pair would be lost.
    KeepWalked();
    lent.clear();
    const int p = scan.PairOf(goodsSn, warehouseSn);
    if (p < 0)
        return lent;
    lentPair = p;
    walked[size_t(p)] = true;
    for (const quint32* r = scan.Begin(p); r != scan.End(p); ++r)
        lent.push_back(rows[*r]);
    return lent;
}

void TLedgerSlice::WriteChangedRows(TConnection& conn)
{
    KeepWalked();
    std::vector<const TWalkRow*> changed;
    // Pairs that were not lent have had no walk, so their fresh figures mean nothing and are left
    // out.
    for (size_t r = 0; r < rows.size(); ++r)
        if (walked[size_t(scan.PairOfRow(r))] && rows[r].Changed())
            changed.push_back(&rows[r]);
    std::sort(changed.begin(), changed.end(), [](const TWalkRow* a, const TWalkRow* b) { return a->id < b->id; });
    TFigureWriter writer(conn);
    for (const TWalkRow* row : changed)
        writer.Write(*row);
}
