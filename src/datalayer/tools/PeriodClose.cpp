#include "PeriodClose.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "BackupFiles.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/postings/LedgerRows.h"
#include "datalayer/sql/SqlFunctions.h"
#include "TableRebuild.h"
#include "datalayer/sql/Transaction.h"
#include <QHash>
#include <QLatin1String>
#include <sqlite3.h>
#include <algorithm>
#include <iterator>

namespace {

QString Bound(const QString& date) { return date + QStringLiteral(" 23:59:59"); }

// One row of the close history: how the approved documents of a kind dated
// up to the day are counted. Each expression reads header a and line b.
struct TCloseItem {
    const char* xm;
    const char* header;
    const char* date;
    const char* status;
    const char* prefix; // number prefix where two kinds share a header table, else null
    const char* lines;  // null: the quantity is the header's
    const char* qty;
    const char* amount; // over the header (a) or the lines (b)
};

// clang-format off
const TCloseItem kItems[] = {
    {"采购进货单", "jxc_jhd", "j_jhrq", "j_status", nullptr, "jxc_jhsp", "b.jh_sl", "a.j_yfje"},
    {"采购退货单", "jxc_thd", "th_thrq", "th_status", nullptr, "jxc_thsp", "b.th_sl", "-1*a.th_yfje"},
    {"商品销售单", "jxc_lsxsd", "ls_xsrq", "ls_status", nullptr, "jxc_lsxssp", "b.ls_sl", "a.ls_yfje"},
    {"顾客退货单", "jxc_xsthd", "th_xsrq", "th_status", nullptr, "jxc_xsthsp", "b.th_sl", "-1*a.th_yfje"},
    {"库存调拨单", "jxc_kcdbd", "db_dbrq", "db_status", nullptr, "jxc_dbsp", "b.db_sl", "0"},
    {"商品报损单", "jxc_bsd", "bs_bsrq", "bs_status", nullptr, "jxc_bssp", "b.bs_sl", "b.bs_zje"},
    {"商品报溢单", "jxc_byd", "by_byrq", "by_status", nullptr, "jxc_bysp", "b.by_sl", "b.by_zje"},
    {"库存盘点单", "jxc_kcpd", "pd_rq", "pd_status", nullptr, nullptr, "a.pd_sl", "a.kc_sl"},
    {"部门领用单", "jxc_bmlyd", "ly_rq", "ly_status", "LY", "jxc_bmlysp", "b.ly_sl", "a.ly_zje"},
    {"部门退回单", "jxc_bmlyd", "ly_rq", "ly_status", "LT", "jxc_bmlysp", "b.ly_sl", "-1*a.ly_zje"},
    {"生产入库单", "jxc_scrkd", "sc_rq", "sc_status", "SC", "jxc_scrksp", "b.sc_sl", "a.sc_yfje"},
    {"生产退库单", "jxc_scrkd", "sc_rq", "sc_status", "ST", "jxc_scrksp", "b.sc_sl", "-1*a.sc_yfje"},
    {"生产加工单", "jxc_scjgd", "jg_scrq", "jg_status", nullptr, "jxc_scjgdlb", "b.jg_sl", "b.jg_zcb"},
    {"生产计划单", "jxc_plan", "jg_rq", "jg_status", nullptr, "jxc_planlb", "b.jg_sl", "b.jg_zcb"},
};

// The documents the close deletes: their line tables first, then the header.
struct TDocTables {
    const char* header;
    const char* date;
    const char* status; // for the pending documents the question names
    std::initializer_list<const char*> lines;
};
const TDocTables kDocTables[] = {
    {"jxc_jhd", "j_jhrq", "j_status", {"jxc_jhsp"}},
    {"jxc_thd", "th_thrq", "th_status", {"jxc_thsp"}},
    {"jxc_lsxsd", "ls_xsrq", "ls_status", {"jxc_lsxssp"}},
    {"jxc_xsthd", "th_xsrq", "th_status", {"jxc_xsthsp"}},
    {"jxc_kcdbd", "db_dbrq", "db_status", {"jxc_dbsp"}},
    {"jxc_bsd", "bs_bsrq", "bs_status", {"jxc_bssp"}},
    {"jxc_byd", "by_byrq", "by_status", {"jxc_bysp"}},
    {"jxc_kcpd", "pd_rq", "pd_status", {"jxc_kcpdsp"}},
    {"jxc_bmlyd", "ly_rq", "ly_status", {"jxc_bmlysp"}},
    {"jxc_scjgd", "jg_scrq", "jg_status", {"jxc_scjgdlb", "jxc_scjgdpl"}},
    {"jxc_scrkd", "sc_rq", "sc_status", {"jxc_scrksp"}},
    {"jxc_plan", "jg_rq", "jg_status", {"jxc_planlb", "jxc_planpl"}},
    {"jxc_ysyfk_dj", "k_rq", "k_check", {}},
};
// clang-format on

QString L(const char* s) { return QString::fromUtf8(s); }

QString ApprovedHeaders(const TCloseItem& k)
{
    QString where = QStringLiteral("a.%1<=? and a.%2=1").arg(L(k.date), L(k.status));
    if (k.prefix)
        where += QStringLiteral(" and a.gl_djh like '%1%'").arg(L(k.prefix));
    return where;
}

void RecordItem(const TCloseItem& k, const QString& closingDate, const QString& runDate)
{
    const QString bound = Bound(closingDate);
    const QString headers = QStringLiteral("from %1 a where ").arg(L(k.header)) + ApprovedHeaders(k);
    const QString count = QStringLiteral("(select count(*) ") + headers + QStringLiteral(")");
    QString qty;
    QString amount;
    if (!k.lines) {
        qty = QStringLiteral("(select coalesce(sum(%1),0) ").arg(L(k.qty)) + headers + QStringLiteral(")");
        amount = QStringLiteral("(select coalesce(sum(%1),0) ").arg(L(k.amount)) + headers + QStringLiteral(")");
    } else {
        const QString lines = QStringLiteral("from %1 a join %2 b on b.gl_djh=a.gl_djh where ").arg(L(k.header), L(k.lines))
            + ApprovedHeaders(k);
        qty = QStringLiteral("(select coalesce(sum(%1),0) ").arg(L(k.qty)) + lines + QStringLiteral(")");
        const bool fromLines = QLatin1String(k.amount).startsWith(QLatin1String("b."));
        amount = QStringLiteral("(select coalesce(sum(%1),0) ").arg(L(k.amount)) + (fromLines ? lines : headers)
            + QStringLiteral(")");
    }
    ExecSqlText(QStringLiteral("insert into jxc_nj (nj_jsrq,nj_year,nj_xm,nj_ds,nj_sl,nj_je) select ?,?,?,")
                    + count + QStringLiteral(",round(") + qty + QStringLiteral(",6),round(") + amount
                    + QStringLiteral(",6)"),
                {runDate, closingDate, L(k.xm), bound, bound, bound});
}

void DeleteDocuments(const QString& bound)
{
    for (const TDocTables& t : kDocTables) {
        for (const char* lines : t.lines)
            ExecSqlText(QStringLiteral("delete from %1 where gl_djh in (select gl_djh from %2 where %3<=?)")
                            .arg(L(lines), L(t.header), L(t.date)),
                        {bound});
        if (QLatin1String(t.header) != QLatin1String("jxc_ysyfk_dj"))
            ExecSqlText(QStringLiteral("delete from %1 where %2<=?").arg(L(t.header), L(t.date)), {bound});
    }
}

// A goods and warehouse as the columns group them: codes without case, a
// null code apart from an empty one.
void ClosePairKey(QByteArray& key, sqlite3_stmt* h)
{
    key.resize(0);
    for (int col : {0, 1}) {
        const char* code = reinterpret_cast<const char*>(sqlite3_column_text(h, col));
        key.append(code ? 'T' : 'N').append(code ? code : "").append('\0');
    }
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
}

bool IsFlag(sqlite3_stmt* h, int col, const char* flag)
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(h, col));
    return text && sqlite3_stricmp(text, flag) == 0;
}

// The row a goods and warehouse keeps, the net sales of the rows folded
// into it, earlier carry-forward rows' included (null when every one is a
// sale without a quantity, as SQL sums them), and the largest id among them.
struct TKeptRow {
    qint64 id = 0;
    double sold = 0;
    bool soldKnown = false;
    qint64 latest = 0;
};

// Each goods and warehouse keeps its last row up to the day in walk order
// (latest date, then largest id). The closed rows are read once through the
// date index, in walk order and nearly in the table's order, summing each
// pair's sales as they come; the rows kept go to temp.jxc_close_kept.
void FindKeptLedgerRows(const QString& bound)
{
    TConnection& conn = F_DataModule->ADOConn;
    QHash<QByteArray, TKeptRow> kept;
    {
        TStatement st(conn, QStringLiteral("select g_sn,ck_sn,id,gl_flag,gl_sl,gl_note=?,gl_dqkc,coalesce(%1,0) from "
                                           "jxc_goodslist where gl_kdrq<=? order by gl_kdrq,id")
                                .arg(kClosedEntryColumn));
        st.Bind({kCarryForwardText, bound});
        sqlite3_stmt* h = st.Handle();
        QByteArray key;
        while (st.Step()) {
            ClosePairKey(key, h);
            TKeptRow& row = kept[key];
            row.id = sqlite3_column_int64(h, 2);
            const bool carried = IsFlag(h, 3, "qc") && sqlite3_column_int(h, 5);
            row.latest = std::max({row.latest, row.id, carried ? sqlite3_column_int64(h, 7) : 0});
            if (IsFlag(h, 3, "xs") || IsFlag(h, 3, "xt")) {
                if (sqlite3_column_type(h, 4) == SQLITE_NULL)
                    continue;
                row.sold += sqlite3_column_double(h, 4);
            } else if (carried) {
                row.sold += sqlite3_column_double(h, 6);
            }
            row.soldKnown = true;
        }
    }
    ExecSqlText(QStringLiteral("create temp table jxc_close_kept (id integer primary key,sold,latest)"));
    TStatement insert(conn, QStringLiteral("insert into temp.jxc_close_kept (id,sold,latest) values (?,?,?)"));
    for (const TKeptRow& row : std::as_const(kept)) {
        insert.Bind({row.id, row.soldKnown ? QVariant(row.sold) : QVariant(), row.latest});
        insert.Step();
        insert.Reset();
    }
}

// The closed rows go and the kept ones are rewritten into carry-forward rows.
// Most of the ledger goes, so the indexes led by the goods, whose order is
// not the table's, are set aside and made again.
void FoldStockLedger(const QString& closingDate, const QString& bound)
{
    FindKeptLedgerRows(bound);
    WithIndexesMadeAfter(F_DataModule->ADOConn, QStringLiteral("jxc_goodslist"), {QStringLiteral("g_sn")}, [&] {
        ExecSqlText(QStringLiteral("delete from jxc_goodslist where gl_kdrq<=? and id not in "
                                   "(select id from temp.jxc_close_kept)"),
                    {bound});
        ExecSqlText(QStringLiteral("update jxc_goodslist set gl_sl=gl_kc,gl_dj=gl_pjjj,gl_zje=gl_kczje,gl_sqje=gl_kczje,"
                                   "gl_sqsl=gl_kc,gl_djh='',gl_flag='qc',ghs_name=?,gl_note=?,gl_kdrq=?,(%1,%2)=(select "
                                   "round(k.sold,6),k.latest from temp.jxc_close_kept k where k.id=jxc_goodslist.id) "
                                   "where id in (select id from temp.jxc_close_kept)")
                        .arg(kClosedSalesColumn, kClosedEntryColumn),
                    {kCarryForwardText, kCarryForwardText, closingDate});
    });
    ExecSqlText(QStringLiteral("drop table temp.jxc_close_kept"));
}

// Each party keeps its last entry up to the day in walk order, when its
// balance there is not 0, as one entry that owes that balance. The entries to
// keep are found through the party index, one step per party, sorting nothing.
void FoldPartyLedger(const QString& closingDate, const QString& bound)
{
    ExecSqlText(QStringLiteral("create temp table jxc_close_kept_party as select (select x.id from jxc_ysyfk x where "
                               "x.k_type is p.k_type and x.k_ghskh is p.k_ghskh and x.k_rq<=? order by x.k_rq desc,"
                               "x.id desc limit 1) as id from (select distinct k_type,k_ghskh from jxc_ysyfk where "
                               "k_rq<=?) p"),
                {bound, bound});
    ExecSqlText(QStringLiteral("delete from jxc_ysyfk where k_rq<=? and id not in (select id from "
                               "temp.jxc_close_kept_party)"),
                {bound});
    ExecSqlText(QStringLiteral("drop table temp.jxc_close_kept_party"));
    ExecSqlText(QStringLiteral("delete from jxc_ysyfk where coalesce(k_ljje,0)=0 and k_rq<=?"), {bound});
    ExecSqlText(QStringLiteral("update jxc_ysyfk set gl_djh='',k_yfje=k_ljje,k_sfje=0,k_yhje=0,k_qcje=0,k_djtxt=?,"
                               "k_note=?,k_rq=? where k_rq<=?"),
                {kCarryForwardText, kCarryForwardText, closingDate, bound});
}

} // namespace

QString PeriodCloseRefusal(const QString& closingDate)
{
    if (GetSqlValue(QStringLiteral("select nj_year from jxc_nj where nj_year>=? limit 1"), {closingDate}).isEmpty())
        return QString();
    return closingDate + QStringLiteral("日期已经结算过了，不能重复结算！");
}

TPendingDocs PendingDocsUpTo(const QString& closingDate)
{
    TPendingDocs pending;
    QStringList parts;
    QVariantList params;
    for (const TDocTables& t : kDocTables) {
        parts << QStringLiteral("select gl_djh,%2 as rq from %1 where %2<=? and coalesce(%3,0)=0")
                     .arg(L(t.header), L(t.date), L(t.status));
        params << Bound(closingDate);
    }
    const QString all = parts.join(QStringLiteral(" union "));
    pending.count = GetSqlValue(QStringLiteral("select count(*) from (") + all + QStringLiteral(")"), params).toInt();
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select gl_djh from (") + all + QStringLiteral(") order by rq,gl_djh limit 10"));
    st.Bind(params);
    while (st.Step())
        pending.firstNumbers << st.Text(0);
    return pending;
}

QString BackupBeforeClose(const QDateTime& when, QString* path)
{
    return BackUpInto(F_DataModule->ADOConn.Path(), AppPaths::Home(),
                      BackupFileName(Comm::AccountSetName, when, QStringLiteral("(数据结算)")), path);
}

QString ClosePeriod(const QString& closingDate, const QString& runDate, const TCloseProgress& progress)
{
    const QString bound = Bound(closingDate);
    const std::function<void()> steps[] = {
        [&] {
            for (const TCloseItem& k : kItems)
                RecordItem(k, closingDate, runDate);
        },
        [&] { DeleteDocuments(bound); },
        [&] { FoldStockLedger(closingDate, bound); },
        [&] { FoldPartyLedger(closingDate, bound); },
        [&] {
            ExecSqlText(QStringLiteral("delete from jxc_ysyfk_dj where k_rq<=?"), {bound});
            ExecSqlText(QStringLiteral("delete from jxc_log where log_time<=?"), {bound});
        },
    };
    const int total = int(std::size(steps));
    TTransaction tx;
    TBulkChangeScope bulk(F_DataModule->ADOConn);
    if (const QString refusal = PeriodCloseRefusal(closingDate); !refusal.isEmpty())
        return refusal;
    for (int i = 0; i < total; ++i) {
        steps[i]();
        if (progress)
            progress(i + 1, total);
    }
    tx.Commit();
    return QString();
}
