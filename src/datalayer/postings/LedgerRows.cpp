/*
 * Reads jxc_goodslist rows into TWalkRow values, hands them out in two orders and writes
 * recomputed figures back by id. ForEachLedgerPair groups the ledger by goods and warehouse and
 * gives each visitor a whole pair at once, while TLedgerScan streams rows by date, so pairs
 * interleave and each row comes with its PairKey. The column positions tie the readers and the
 * writer together: ReadWalkRow follows kWalkColumns, and TFigureWriter binds the same five figures
 * in the same order.
 */
#include "LedgerRows.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/SqlFunctions.h"
#include <cmath>
#include <sqlite3.h>
#include <QByteArray>

double ColumnNumber(const TStatement& st, int col) { return sqlite3_column_double(st.Handle(), col); }

TWalkRow ReadWalkRow(const TStatement& st, int c) { return ReadWalkRow(st.Handle(), c); }

TWalkRow ReadWalkRow(sqlite3_stmt* h, int c)
{
    // Offsets follow kWalkColumns: five plain columns, then the figures from c + 5, then the two
    // flags at c + 10 and c + 11. A column added to the list moves the offsets here.
    TWalkRow row;
    row.id = sqlite3_column_int64(h, c);
    row.kind = LedgerKindOf(reinterpret_cast<const char*>(sqlite3_column_text(h, c + 1)), sqlite3_column_bytes(h, c + 1));
    row.sl = sqlite3_column_double(h, c + 2);
    row.zje = sqlite3_column_double(h, c + 3);
    row.dj = sqlite3_column_double(h, c + 4);
    for (int f = 0; f < FigureCount; ++f)
        row.stored[f] = sqlite3_column_double(h, c + 5 + f);
    row.carryForward = sqlite3_column_int(h, c + 5 + FigureCount) != 0;
    row.revalued = sqlite3_column_int(h, c + 6 + FigureCount) != 0;
    // A null average reads as 0 through sqlite3_column_double, so only the column type tells "no
    // average" from a stored 0.
    row.carriesAverage = sqlite3_column_type(h, c + 5 + Pjjj) != SQLITE_NULL;
    return row;
}

QString FirstBusinessLedgerRow(const QString& goodsSn, const QString& warehouseSn)
{
    QVariantList params{goodsSn};
    QString sql = QStringLiteral("select case when gl_flag='qc' then gl_note else gl_djh end from jxc_goodslist "
                                 "where g_sn=?");
    if (!warehouseSn.isEmpty()) {
        sql += QStringLiteral(" and ck_sn=?");
        params << warehouseSn;
    }
    // The two texts belong to the placeholders inside kBusinessLedgerRow, so they are added after
    // the goods and the optional warehouse.
    params << kCarryForwardText << kCarryForwardText;
    return GetSqlValue(sql + QStringLiteral(" and ") + kBusinessLedgerRow + QStringLiteral(" order by id limit 1"),
                       params);
}

namespace {

const char* ColumnText(sqlite3_stmt* h, int col) { return reinterpret_cast<const char*>(sqlite3_column_text(h, col)); }

} // namespace

TFigureWriter::TFigureWriter(TConnection& conn)
    : st(conn, QStringLiteral("update jxc_goodslist set gl_sqsl=?,gl_sqje=?,gl_kc=?,gl_pjjj=?,gl_kczje=? where id=?"))
{
}

void TFigureWriter::Write(const TWalkRow& row)
{
    // Figures take placeholders 1 to 5 and the row id the sixth, as the update statement lists
    // them.
    sqlite3_stmt* h = st.Handle();
    for (int f = 0; f < FigureCount; ++f)
        sqlite3_bind_double(h, f + 1, row.fresh[f]);
    sqlite3_bind_int64(h, FigureCount + 1, row.id);
    st.Step();
    // SQLite refuses new bindings on a stepped statement until it is reset, so the next Write
    // depends on this.
    sqlite3_reset(h);
}

void WriteChangedRows(TConnection& conn, const std::vector<TWalkRow>& rows)
{
    TFigureWriter writer(conn);
    for (const TWalkRow& row : rows)
        if (row.Changed())
            writer.Write(row);
}

void PairKey(QByteArray& key, const char* goodsSn, const char* warehouseSn)
{
    // The \x01 between the codes keeps goods "A1" in "2" apart from goods "A" in "12". Codes "ab1"
    // and "w2" give "AB1\x01W2"; a null code counts as empty, and bytes outside a to z stay as
    // they are.
    key.resize(0);
    key.append(goodsSn ? goodsSn : "").append('\x01').append(warehouseSn ? warehouseSn : "");
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
}

bool TNoCaseLess::operator()(const QByteArray& a, const QByteArray& b) const
{
    return sqlite3_stricmp(a.constData(), b.constData()) < 0;
}

// Half a unit of the sixth decimal, in either direction: 0.0000004 counts as zero, 0.0000005 does
// not.
bool IsZeroQty(double qty) { return std::fabs(qty) < 5e-7; }

void ForEachRowByPair(TStatement& st, const std::function<void(const TStatement&)>& row,
                      const std::function<bool(const TLedgerPair&)>& pairEnd)
{
    sqlite3_stmt* h = st.Handle();
    QByteArray goods;
    QByteArray warehouse;
    bool inPair = false;
    // Copies the bytes, because SQLite's column pointers do not outlast the next step.
    auto text = [h](int col) {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(h, col)), sqlite3_column_bytes(h, col));
    };
    while (st.Step()) {
        const char* g = ColumnText(h, 0);
        const char* w = ColumnText(h, 1);
        // inPair makes the first row open a pair even when both of its codes are empty.
        if (!inPair || sqlite3_stricmp(g ? g : "", goods.constData()) != 0
            || sqlite3_stricmp(w ? w : "", warehouse.constData()) != 0) {
            // The statement already stands on the next pair's first row here, so pairEnd must work
            // from what row gathered and not from the statement.
            if (inPair && !pairEnd({QString::fromUtf8(goods), QString::fromUtf8(warehouse)}))
                return;
            goods = text(0);
            warehouse = text(1);
            inPair = true;
        }
        row(st);
    }
    // No later row closes the last pair, so it is closed here; with no rows at all pairEnd is not
    // called.
    if (inPair)
        pairEnd({QString::fromUtf8(goods), QString::fromUtf8(warehouse)});
}

void ForEachLedgerPair(TConnection& conn,
                       const std::function<void(const TLedgerPair&, std::vector<TWalkRow>&)>& visit)
{
    TStatement st(conn, QStringLiteral("select g_sn,ck_sn,") + kWalkColumns
                            + QStringLiteral(" from jxc_goodslist where g_sn<>'00000000' "
                                             "order by g_sn,ck_sn,gl_kdrq,id"));
    std::vector<TWalkRow> rows;
    ForEachRowByPair(
        st, [&](const TStatement& s) { rows.push_back(ReadWalkRow(s, 2)); },
        [&](const TLedgerPair& pair) {
            // The visitor may change the rows, since the vector is emptied before the next pair
            // fills it.
            visit(pair, rows);
            rows.clear();
            return true;
        });
}

TLedgerScan::TLedgerScan(TConnection& c, const QString& date, const QString& warehouse)
    : conn(c), fromDate(date), warehouseSn(warehouse)
{
    // The count covers all warehouses and the pseudo goods, which makes it an upper bound for
    // Read; only the earlier-rows test is narrowed to the warehouse.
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

void TLedgerScan::Read(const QString& columns,
                       const std::function<bool(const QByteArray&, const TStatement&, int)>& read)
{
    QVariantList params{fromDate};
    if (!warehouseSn.isEmpty())
        params << warehouseSn;
    TStatement st(conn, QStringLiteral("select g_sn,ck_sn,") + columns
                            + QStringLiteral(" from jxc_goodslist where gl_kdrq>=? and g_sn<>'00000000'")
                            + (warehouseSn.isEmpty() ? QString() : QStringLiteral(" and ck_sn=?"))
                            + QStringLiteral(" order by gl_kdrq,id"));
    st.Bind(params);
    sqlite3_stmt* h = st.Handle();
    QByteArray key;
    key.reserve(64);
    while (st.Step()) {
        // The key buffer is reused for each row, so a reader that keeps the key must take its own
        // copy.
        PairKey(key, ColumnText(h, 0), ColumnText(h, 1));
        if (!read(key, st, 2))
            return;
    }
}
