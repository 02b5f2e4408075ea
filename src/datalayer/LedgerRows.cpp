#include "LedgerRows.h"
#include "Connection.h"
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
    for (int f = 0; f < FigureCount; ++f)
        row.stored[f] = sqlite3_column_double(h, c + 5 + f);
    row.carryForward = sqlite3_column_int(h, c + 5 + FigureCount) != 0;
    row.carriesAverage = sqlite3_column_type(h, c + 5 + Pjjj) != SQLITE_NULL;
    return row;
}

void WriteChangedRows(TConnection& conn, const std::vector<TWalkRow>& rows)
{
    TStatement st(conn, QStringLiteral(
                            "update jxc_goodslist set gl_sqsl=?,gl_sqje=?,gl_kc=?,gl_pjjj=?,gl_kczje=? where id=?"));
    sqlite3_stmt* h = st.Handle();
    for (const TWalkRow& row : rows) {
        if (!row.Changed())
            continue;
        for (int f = 0; f < FigureCount; ++f)
            sqlite3_bind_double(h, f + 1, row.fresh[f]);
        sqlite3_bind_int64(h, FigureCount + 1, row.id);
        st.Step();
        sqlite3_reset(h);
    }
}

bool TNoCaseLess::operator()(const QByteArray& a, const QByteArray& b) const
{
    return sqlite3_stricmp(a.constData(), b.constData()) < 0;
}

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
            flush();
            goods = text(0);
            warehouse = text(1);
        }
        rows.push_back(ReadWalkRow(st, 2));
    }
    flush();
}
