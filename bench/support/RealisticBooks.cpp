/*
 * Generates a repeatable set of books: master data, then about five years of trading documents
 * with their ledger rows, party balances and stock totals. Documents are made in date order while
 * THistoryWriter and TPartyWriter keep running states in memory, so rows go in with their final
 * figures and the totals are written once at the end. Finished books can be kept in a cache
 * directory and copied in by later runs. The remaining methods add documents or rows to these
 * books for single benches and check that the ledger is still consistent.
 */
#include "RealisticBooks.h"
#include "BooksFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/postings/StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLatin1Char>
#include <QLatin1String>
#include <map>
#include <random>

namespace {

const QDate kFirstDay(2021, 1, 1);
// Days 0 to 1825 run from 2021-01-01 to 2025-12-31, the leap day of 2024 included.
constexpr int kHistoryDays = 1826;

// The columns every generated ledger row fills, id first.
const char* const kLedgerColumns[] = {
    "id",      "gl_flag", "gl_djh",  "gl_kdrq",    "g_sn",       "g_name",  "g_jm",    "dw_name", "gl_dj",
    "gl_cbj",  "gl_zcb",  "gl_sl",   "gl_dzl",     "gl_zje",     "gl_lr",   "gl_kc",   "gl_pjjj", "gl_kczje",
    "gl_sqsl", "gl_sqje", "gl_checker", "gl_chkrq", "u_name",    "a_name",  "ck_sn",   "ck_name", "ghs_sn",
    "ghs_name", "gg_name", "color_name", "gl_sysl",  "id2",        "gl_fdmc", "gl_note", "gl_dqkc", "t_ph",
    "g_xlh",
};

QString Date(int day) { return kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd")); }
QString PartySn(int i) { return QString::number(100001 + i); }
// A fixed price per goods, from 2 up to at most 499.75 and so never zero. Goods 10 gives 2 + 370 +
// 0.5 = 372.5.
double BasePrice(int goods) { return 2 + (goods * 37) % 498 + (goods % 4) * 0.25; }

struct TGoodsInfo {
    QString sn, name, jm, unit, spec, colour;
};

// Everything derives from the index alone, so the goods table and the ledger rows agree without a
// lookup. Goods 7 has the unit 箱, the spec 17×8 and the colour 黑色; every fifth goods has an empty
// colour.
TGoodsInfo GoodsInfo(int g)
{
    static const char* const units[] = {"个", "台", "箱", "件", "套"};
    static const char* const colours[] = {"红色", "白色", "黑色", "蓝色", ""};
    return {TRealisticBooks::GoodsSn(g), QStringLiteral("商品%1号 规格齐全").arg(g), QStringLiteral("SP%1").arg(g),
            QString::fromUtf8(units[g % 5]), QStringLiteral("%1×%2").arg(10 + g % 90).arg(1 + g % 12),
            QString::fromUtf8(colours[g % 5])};
}

// One document of the history: its kind, number, date, warehouse and party.
struct TDocument {
    TLedgerKind kind;
    QString flag, no, date, warehouse, party, partyName;
    bool supplier;
};

// Makes the rows in date order, walking each goods and warehouse as it goes,
// so every row is written once with its running figures.
class THistoryWriter {
public:
    explicit THistoryWriter(TConnection& c) : conn(c), rounding(TWalkRounding::Current()) {}

    // Writes one ledger row and moves its pair's running state on. Calls must come in date order
    // with rising ids, as each row's figures build on the state the previous one left.
    void Row(const TDocument& d, int goods, qint64 id, std::mt19937& rng, TStatement& insert)
    {
        const TGoodsInfo info = GoodsInfo(goods);
        TWalkState& state = Pair(goods, d.warehouse);
        const bool sale = d.kind == TLedgerKind::xs || d.kind == TLedgerKind::xt;
        const bool isReturn = d.kind == TLedgerKind::ct || d.kind == TLedgerKind::xt;
        // Sales and customer returns move 1 to 20 pieces, purchases and supplier returns 10 to 60.
        const double qty = std::uniform_int_distribution<int>(sale ? 1 : 10, sale ? 20 : 60)(rng);
        // The price swings from 90% to 110% of its base with id modulo 21, and sales add 30%. For
        // a base of 372.5 and an id of 10 the swing is exactly 1.00: 372.50 on a purchase, 484.25
        // on a sale.
        const double price = RoundTo(BasePrice(goods) * (sale ? 1.3 : 1.0) * (0.9 + (id % 21) / 100.0), 2);
        // Returns carry a negative quantity, and so a negative amount.
        const double sl = isReturn ? -qty : qty;
        const double zje = RoundTo(sl * price, 2);
        // The cost is the pair's average before this row, so it must be taken ahead of the walk,
        // which changes `state`. A sale of 3 for 39 at a cost of 10 has a total cost of 30 and a
        // profit of 9.
        const double cbj = sale ? state.avg : 0;
        const double zcb = sale ? RoundTo(sl * cbj, 2) : 0;
        std::vector<TWalkRow> rows(1);
        rows[0].id = id;
        rows[0].kind = d.kind;
        rows[0].sl = sl;
        rows[0].zje = zje;
        rows[0].dj = price;
        WalkLedgerRows(state, rows, rounding);
        const double* f = rows[0].fresh;
        // The values stand in the order of kLedgerColumns, 37 of them; a column added there needs
        // its value here and in MoreLedgerRows(). Cost columns stay NULL on purchases and supplier
        // returns.
        const QVariantList values{id, d.flag, d.no, d.date, info.sn, info.name, info.jm, info.unit, price,
                                  sale ? QVariant(cbj) : QVariant(), sale ? QVariant(zcb) : QVariant(), sl, 1.0, zje,
                                  sale ? zje - zcb : 0.0, f[Kc], f[Pjjj], f[Kczje], f[SqSl], f[SqJe],
                                  QStringLiteral("admin"), d.date, QStringLiteral("默认员工"), QStringLiteral("admin"),
                                  d.warehouse, QString(QStringLiteral("仓库") + d.warehouse), d.party, d.partyName, info.spec,
                                  info.colour, qty, id, sale ? QStringLiteral("杭州市西湖区文三路") : QString(),
                                  QStringLiteral("月结"), 0.0, QStringLiteral("批号%1").arg(id % 997),
                                  sale && id % 5 == 0 ? QStringLiteral("SN%1").arg(id) : QString()};
        insert.Bind(values);
        insert.Step();
        insert.Reset();
    }

    // Stock rows, goods totals and averages as the postings leave them.
    void Totals()
    {
        // The final state of each pair becomes its stock row, so this may run just once, after the
        // last ledger row.
        TStatement stock(conn, QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values (?,?,?,?,0)"));
        for (const auto& [key, state] : pairs) {
            stock.Bind({TRealisticBooks::GoodsSn(key.first), key.second, state.qty, state.avg});
            stock.Step();
            stock.Reset();
        }
        // Sums the stock rows inserted above, which therefore have to come first; goods without a
        // stock row get 0.
        conn.Exec(QStringLiteral("update jxc_goods set g_kc=coalesce((select sum(kc_sl) from jxc_kcsp k "
                                 "where k.g_sn=jxc_goods.g_sn),0) where g_sn<>'00000000'"));
        for (int g = 0; g < TRealisticBooks::kGoods; ++g) {
            const QString sn = TRealisticBooks::GoodsSn(g);
            conn.Exec(QStringLiteral("update jxc_goods set g_pjjj=? where g_sn=?"), {GoodsAverageOr(sn, BasePrice(g)), sn});
        }
    }

private:
    TWalkState& Pair(int goods, const QString& warehouse)
    {
        // try_emplace leaves an existing state alone. A new pair opens with no stock at the base
        // price, the same average MasterData() gives the goods. References into the map stay valid
        // while other pairs are added.
        auto [it, added] = pairs.try_emplace({goods, warehouse});
        if (added)
            it->second.avg = BasePrice(goods);
        return it->second;
    }

    TConnection& conn;
    TWalkRounding rounding;
    std::map<std::pair<int, QString>, TWalkState> pairs;
};

// The receivables and payables entries in date order, each with its running balance.
class TPartyWriter {
public:
    explicit TPartyWriter(TConnection& c)
        : conn(c), insert(c, QStringLiteral("insert into jxc_ysyfk (k_type,k_ghskh,k_rq,gl_djh,k_djlx,k_djtxt,k_fkfs,"
                                            "k_yfje,k_sfje,k_qcje,k_yhje,k_ljje,k_flag,k_note,u_sn,a_name) "
                                            "values (?,?,?,?,?,?,'',?,?,0,0,?,?,'',?,'admin')"))
    {
    }

    // `owed` raises what is due and `paid` settles it; either may be 0. k_flag is 1 for an entry
    // that owes something and -1 for a bare payment.
    void Entry(bool supplier, const QString& party, const QString& date, const QString& docNo, const char* djlx,
               const char* text, double owed, double paid)
    {
        const QString kind = supplier ? QStringLiteral("ghs") : QStringLiteral("kh");
        // A party seen for the first time starts from a balance of 0. The kind is part of the key
        // because suppliers and customers share the same codes, such as 100001.
        double& balance = balances[{kind, party}];
        balance = NextPartyBalance(balance, 0, owed, paid);
        insert.Bind({kind, party, date, docNo, QString::fromUtf8(djlx), QString::fromUtf8(text), owed, paid, balance,
                     owed != 0 ? 1 : -1, QStringLiteral("100001")});
        insert.Step();
        insert.Reset();
    }

    void Totals()
    {
        // Each party's last running balance becomes the balance on its own record.
        for (const auto& [key, balance] : balances)
            conn.Exec(key.first == QLatin1String("kh") ? QStringLiteral("update jxc_khxx set kh_lwje=? where kh_sn=?")
                                                       : QStringLiteral("update jxc_ghsxx set ghs_lwje=? where ghs_sn=?"),
                      {balance, key.second});
    }

private:
    TConnection& conn;
    TStatement insert;
    std::map<std::pair<QString, QString>, double> balances;
};

QString LedgerColumnList()
{
    QStringList names;
    for (const char* c : kLedgerColumns)
        names << QString::fromLatin1(c);
    return names.join(QLatin1Char(','));
}

} // namespace

namespace {

// Where JXC_BENCH_CACHE keeps the books of this size and layout; empty when unset.
QString CachedBooksFile(int rows, TRealisticBooks::TLayout layout)
{
    const QString dir = qEnvironmentVariable("JXC_BENCH_CACHE");
    if (dir.isEmpty())
        return QString();
    QDir().mkpath(dir);
    // Gives, for example, books-1000000.db or books-1000000-clustered.db. Nothing else is in the
    // name, so after a change to the generator the cached files have to be deleted by hand.
    return dir + QStringLiteral("/books-%1%2.db")
                     .arg(rows)
                     .arg(layout == TRealisticBooks::TLayout::Clustered ? QStringLiteral("-clustered") : QString());
}

} // namespace

TRealisticBooks::TRealisticBooks(int rows, TLayout layout) : ledgerRows(rows)
{
    // The home has to be set first, as the path of the database file follows from it, and a cached
    // copy has to be in place before the data module is created.
    AppPaths::SetHome(home.path());
    const QString cached = CachedBooksFile(rows, layout);
    if (!cached.isEmpty() && QFile::exists(cached)) {
        QDir().mkpath(home.path() + QStringLiteral("/data"));
        QFile::copy(cached, AppPaths::DataFile(AppPaths::kDefaultDbName));
    }
    dataModule = std::make_unique<TF_DataModule>();
    TBooksFixture::SetBookSwitches();
    // The copied books are complete, so nothing is generated; the switches above are set in both
    // cases.
    if (!cached.isEmpty() && QFile::exists(cached))
        return;
    TTransaction tx;
    MasterData();
    History();
    tx.Commit();
    // Runs after the commit, because it opens a transaction of its own and ends with a vacuum,
    // which SQLite refuses inside a transaction.
    if (layout == TLayout::Clustered)
        ClusterLedger();
    // Moves the write-ahead log into the database file and empties it, so the first bench does not
    // pay for the generator's writes.
    dataModule->ADOConn.ExecControl(QStringLiteral("pragma wal_checkpoint(truncate)"));
    if (!cached.isEmpty()) {
        // Copied under another name first, so a run killed mid-copy leaves no
        // half file to start from; by SQLite itself, since a descriptor of the
        // open set closed by anything else drops this program's locks on it.
        const QString part = cached + QStringLiteral(".part");
        // VACUUM INTO refuses a target that already has content, so a leftover from an interrupted
        // run is removed first.
        QFile::remove(part);
        dataModule->ADOConn.ExecControl(QStringLiteral("vacuum into ?"), {part});
        QFile::rename(part, cached);
    }
}

TRealisticBooks::~TRealisticBooks() = default;

// Index 7 gives 10000007. The padding keeps the codes eight characters long up to index 999999, so
// they sort as text in index order.
QString TRealisticBooks::GoodsSn(int i) { return QStringLiteral("10%1").arg(i, 6, 10, QLatin1Char('0')); }
QString TRealisticBooks::WarehouseSn(int i) { return QString::number(100001 + i); }
QString TRealisticBooks::Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

void TRealisticBooks::MasterData()
{
    TConnection& conn = dataModule->ADOConn;
    // These loops start at 1. Code 100001 of each kind is used by the history but not inserted
    // here, so it has to come with the new database.
    for (int w = 1; w < kWarehouses; ++w)
        conn.Exec(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_default,ck_pos) values (?,?,0,0)"),
                  {WarehouseSn(w), QString(QStringLiteral("仓库") + WarehouseSn(w))});
    for (int p = 1; p < kSuppliers; ++p)
        conn.Exec(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_forbid) values (?,?,?,0,0)"),
                  {PartySn(p), QString(QStringLiteral("供货商") + PartySn(p)), PartySn(p)});
    for (int p = 1; p < kCustomers; ++p)
        conn.Exec(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_address,kh_lwje,kh_forbid,kt_sn) "
                                 "values (?,?,?,'杭州市西湖区文三路',0,0,'1000')"),
                  {PartySn(p), QString(QStringLiteral("客户") + PartySn(p)), PartySn(p)});
    // Stock starts at 0 and the average at the base price; THistoryWriter::Totals() sets both once
    // the history is written.
    TStatement goods(conn, QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_kc,"
                                          "g_pjjj,g_cgpl,g_xspl,g_sj,g_jj,gc_sn) values (?,?,?,?,?,?,0,?,0,0,?,?,'1000')"));
    for (int g = 0; g < kGoods; ++g) {
        const TGoodsInfo info = GoodsInfo(g);
        goods.Bind({info.sn, info.name, info.jm, info.unit, info.spec, info.colour, BasePrice(g), BasePrice(g) * 1.3,
                    BasePrice(g)});
        goods.Step();
        goods.Reset();
    }
}

// Documents of eight lines, one a few minutes apart over five years. A
// document of the main warehouse gives half its lines to the hot goods.
void TRealisticBooks::History()
{
    TConnection& conn = dataModule->ADOConn;
    // The fixed seed repeats the same books from run to run with the same standard library. The
    // distributions' exact results differ between libraries, and adding or moving a draw changes
    // everything after it.
    std::mt19937 rng(20260101);
    THistoryWriter ledger(conn);
    TPartyWriter parties(conn);
    TStatement insert(conn, LedgerInsertSql());
    // A remainder is dropped: with eight lines to a document, 1000 rows give 125 documents, and so
    // do 1007.
    const int documents = ledgerRows / kLinesPerDocument;
    const int mainDocuments = documents / kWarehouses;
    // Spreads the hot goods' rows over the main warehouse's documents. The inner max avoids a
    // division by zero in very small books, the outer one keeps at least one hot line per
    // document.
    const int hotPerMainDocument = std::max(1, kHotGoods * kHotRowsPerGoods / std::max(1, mainDocuments));
    std::map<QString, int> perDay;
    qint64 id = 0;
    int hot = 0;
    for (int n = 0; n < documents; ++n) {
        // Spaces the documents evenly over the history: number 62500 of 125000 falls on day 913,
        // 2023-07-03. The 64-bit product keeps large books from overflowing an int.
        const QString date = Date(int(qint64(n) * kHistoryDays / documents));
        const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
        TDocument d;
        // Out of 100 draws, 40 are cj, 5 ct, 45 xs and 10 xt. `k` below repeats the same limits as
        // an index into the flag, prefix and text arrays, so the two must change together.
        d.kind = pick < 40 ? TLedgerKind::cj : pick < 45 ? TLedgerKind::ct : pick < 90 ? TLedgerKind::xs : TLedgerKind::xt;
        static const char* const flags[] = {"cj", "ct", "xs", "xt"};
        static const char* const prefixes[] = {"CJ", "CT", "XS", "XT"};
        const int k = pick < 40 ? 0 : pick < 45 ? 1 : pick < 90 ? 2 : 3;
        d.flag = QString::fromLatin1(flags[k]);
        // The counter runs per prefix and day, which keeps the numbers unique: the first two
        // purchases of 2021-01-01 are CJ21010110001 and CJ21010110002.
        d.no = QString::fromLatin1(prefixes[k]) + date.mid(2).remove(QLatin1Char('-'))
            + QString::number(10001 + perDay[QString::fromLatin1(prefixes[k]) + date]++);
        d.date = date;
        d.warehouse = WarehouseSn(n % kWarehouses);
        d.supplier = k < 2;
        const int partyIndex = std::uniform_int_distribution<int>(0, (d.supplier ? kSuppliers : kCustomers) - 1)(rng);
        // Of the 45 supplier draws, 12 are multiples of 4 and go to the busy supplier. The random
        // index is drawn even then, so the choice does not shift the later random numbers.
        d.party = d.supplier && pick % 4 == 0 ? kBusySupplier : PartySn(partyIndex);
        d.partyName = QString(d.supplier ? QStringLiteral("供货商") : QStringLiteral("客户")) + d.party;
        for (int line = 0; line < kLinesPerDocument; ++line) {
            // Hot lines come first in a main warehouse document and go round the hot goods in turn
            // until their quota is used up. Other lines draw from the goods above the hot range,
            // so the hot goods get no rows beyond the quota.
            const bool hotLine = d.warehouse == kMainWarehouse && line < hotPerMainDocument && hot < kHotGoods * kHotRowsPerGoods;
            const int goods = hotLine ? hot++ % kHotGoods
                                      : kHotGoods + std::uniform_int_distribution<int>(0, kGoods - kHotGoods - 1)(rng);
            ledger.Row(d, goods, ++id, rng, insert);
        }
        static const char* const texts[] = {"采购进货单", "采购退货单", "商品销售单", "顾客退货单"};
        // Returns owe a negative amount: number 1234 gives 734 on a purchase and -734 on its
        // return. Every third document is left unpaid, which is what builds up balances.
        const double due = (k == 1 || k == 3 ? -1 : 1) * (500 + n % 1000);
        parties.Entry(d.supplier, d.party, date, d.no, prefixes[k], texts[k], due, n % 3 ? due : 0);
        // The busy supplier is paid most days.
        if (n % 100 < 69)
            parties.Entry(true, kBusySupplier, date, QStringLiteral("FK") + QString::number(n), "FK", "付款", 0,
                          300 + n % 200);
    }
    // Both totals write the states as they stand, so they wait for the last document.
    ledger.Totals();
    parties.Totals();
}

void TRealisticBooks::ClusterLedger()
{
    TConnection& conn = dataModule->ADOConn;
    QStringList columns;
    // The column list comes from the schema in its own order, which the `select *` below depends
    // on. The id needs its own type here, as it is no longer the rowid.
    for (const Schema::TColumnDef& c : Schema::Table(QStringLiteral("jxc_goodslist")).columns)
        columns << c.name + QLatin1Char(' ')
                + (c.name == QLatin1String("id") ? QStringLiteral("integer not null") : Schema::SqlType(c.type));
    TTransaction tx;
    // Without a rowid the table is stored in primary key order, so the rows of one goods and
    // warehouse lie together, already in the walk's order of date and id.
    conn.Exec(QStringLiteral("create table jxc_goodslist_c (") + columns.join(QLatin1Char(','))
              + QStringLiteral(", primary key (g_sn,ck_sn,gl_kdrq,id)) without rowid"));
    // Inserting in key order lets the new tree grow at its end instead of splitting pages
    // throughout.
    conn.Exec(QStringLiteral("insert into jxc_goodslist_c select * from jxc_goodslist order by g_sn,ck_sn,gl_kdrq,id"));
    conn.Exec(QStringLiteral("drop table jxc_goodslist"));
    conn.Exec(QStringLiteral("alter table jxc_goodslist_c rename to jxc_goodslist"));
    // Dropping the old table dropped its indexes too. Updates address rows by id, which the
    // primary key cannot find by itself, since id is its last column.
    conn.Exec(QStringLiteral("create unique index ix_jxc_goodslist_id on jxc_goodslist (id)"));
    conn.Exec(QStringLiteral("create index ix_jxc_goodslist_gl_djh on jxc_goodslist (gl_djh)"));
    tx.Commit();
    // Gives back the pages of the dropped table, so the file size and page layout are those of the
    // clustered books alone.
    conn.ExecControl(QStringLiteral("vacuum"));
}

QString TRealisticBooks::WriteReceipt(const QString& date, const QString& supplierSn, const QString& warehouseSn,
                                      const QStringList& goods)
{
    // `serial` belongs to the object and rises with each receipt, so numbers stay distinct even
    // across dates.
    const QString no = QStringLiteral("CJ") + date.mid(2).remove(QLatin1Char('-')) + QString::number(++serial);
    TTransaction tx;
    // The header is written with j_status 0, nothing paid and 100 due per line, matching the 10
    // pieces at 10 below: three goods make 300.
    ExecSqlText(QStringLiteral("insert into jxc_jhd (gl_djh,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,j_note,a_name,"
                               "j_status,j_jsfs) values (?,?,?,?,?,0,'100001','','admin',0,1)"),
                {no, supplierSn, warehouseSn, date, 100.0 * goods.size()});
    for (const QString& g : goods)
        ExecSqlText(QStringLiteral("insert into jxc_jhsp (gl_djh,g_sn,jh_dj,jh_sl,jh_zje,a_name,t_ph) "
                                   "values (?,?,10,10,100,'admin','')"),
                    {no, g});
    tx.Commit();
    return no;
}

// Writes just headers and lines, already marked as approved; no ledger row, stock or balance is
// touched.
void TRealisticBooks::WriteTradeDocuments(int linesPerKind)
{
    struct TKind {
        const char* prefix;
        int parties;
        const char* header; // gl_djh, party, warehouse, date, due, paid, status
        const char* line;   // gl_djh, g_sn, price, quantity, amount
    };
    // Both headers take the same eight parameters, the last being the approval date, and both
    // lines the same five, so one loop can serve either kind.
    static const TKind kinds[] = {
        {"CJ", kSuppliers,
         "insert into jxc_jhd (gl_djh,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,j_status,u_sn,j_note,a_name,j_checker,j_chkrq,"
         "j_yhje,j_hkje,j_th,j_jsfs) values (?,?,?,?,?,?,?,'100001','','admin','admin',?,0,0,0,1)",
         "insert into jxc_jhsp (gl_djh,g_sn,jh_dj,jh_sl,jh_zje,a_name,t_ph) values (?,?,?,?,?,'admin','')"},
        {"XS", kCustomers,
         "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,ls_status,u_sn,ls_note,a_name,ls_checker,"
         "ls_chkrq,ls_yhje,ls_hkje,ls_th,ls_jsfs) values (?,?,?,?,?,?,?,'100001','','admin','admin',?,0,0,0,1)",
         "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,a_name,ls_dzl,ls_cbj,ls_zcb,t_ph) "
         "values (?,?,?,?,?,'admin',1,0,0,'')"},
    };
    TConnection& conn = dataModule->ADOConn;
    std::mt19937 rng(20261216);
    TTransaction tx;
    for (const TKind& k : kinds) {
        TStatement header(conn, QString::fromUtf8(k.header));
        TStatement line(conn, QString::fromUtf8(k.line));
        const int documents = linesPerKind / kLinesPerDocument;
        // Made anew for each kind, so the date alone is enough as a key.
        std::map<QString, int> perDay;
        for (int n = 0; n < documents; ++n) {
            const QString date = Date(int(qint64(n) * kHistoryDays / documents));
            const QString no = QString::fromLatin1(k.prefix) + date.mid(2).remove(QLatin1Char('-'))
                + QString::number(10001 + perDay[date]++);
            const int pick = std::uniform_int_distribution<int>(0, 3)(rng);
            // A quarter of the documents go to party 100001 outright, and it can also come up in
            // the random draw for the rest.
            const QString party = pick == 0 ? PartySn(0) : PartySn(std::uniform_int_distribution<int>(0, k.parties - 1)(rng));
            // The lines are written before their header, because the header's amount is their sum.
            double total = 0;
            for (int l = 0; l < kLinesPerDocument; ++l) {
                const int goods = std::uniform_int_distribution<int>(0, kGoods - 1)(rng);
                const double qty = std::uniform_int_distribution<int>(1, 20)(rng);
                const double price = BasePrice(goods);
                total += qty * price;
                line.Bind({no, GoodsSn(goods), price, qty, qty * price});
                line.Step();
                line.Reset();
            }
            // Due and paid are the same total, so these documents leave nothing owed.
            header.Bind({no, party, WarehouseSn(n % kWarehouses), date, total, total, 1, date});
            header.Step();
            header.Reset();
        }
    }
    tx.Commit();
}

// Builds rows in memory and leaves the database alone; the caller binds them to LedgerInsertSql().
// nextId must lie above the ids in use, for which MaxLedgerId() gives the base.
std::vector<QVariantList> TRealisticBooks::MoreLedgerRows(int count, qint64 nextId) const
{
    std::vector<QVariantList> rows;
    rows.reserve(size_t(count));
    std::mt19937 rng(7);
    for (int i = 0; i < count; ++i) {
        const int goods = std::uniform_int_distribution<int>(0, kGoods - 1)(rng);
        const TGoodsInfo info = GoodsInfo(goods);
        // Dates continue right after the history, 500 rows to a day: row 0 falls on 2026-01-01 and
        // row 1200 on 2026-01-03.
        const QString date = Date(kHistoryDays + i / 500);
        const QString warehouse = WarehouseSn((i / kLinesPerDocument) % kWarehouses);
        const double qty = 1 + i % 20;
        const double price = BasePrice(goods);
        const qint64 id = nextId + i;
        // The order is again that of kLedgerColumns. The running figures are those of a row that
        // opens its pair; they are not carried on from rows already in the books.
        rows.push_back({id, QStringLiteral("cj"), QStringLiteral("CJ9%1").arg(i / kLinesPerDocument, 9, 10, QLatin1Char('0')),
                        date, info.sn, info.name, info.jm, info.unit, price, QVariant(), QVariant(), qty, 1.0,
                        qty * price, 0.0, qty, price, qty * price, 0.0, 0.0, QStringLiteral("admin"), date,
                        QStringLiteral("默认员工"), QStringLiteral("admin"), warehouse, QString(QStringLiteral("仓库") + warehouse),
                        QStringLiteral("100002"), QStringLiteral("供货商100002"), info.spec, info.colour, qty, id,
                        QString(), QStringLiteral("月结"), 0.0, QStringLiteral("批号%1").arg(id % 997), QString()});
    }
    return rows;
}

QString TRealisticBooks::LedgerInsertSql()
{
    // The placeholders are counted from the array, one plus n-1 repeated, so the statement follows
    // a change of the column list by itself.
    const int n = int(std::size(kLedgerColumns));
    return QStringLiteral("insert into jxc_goodslist (") + LedgerColumnList() + QStringLiteral(") values (?")
        + QStringLiteral(",?").repeated(n - 1) + QStringLiteral(")");
}

qint64 TRealisticBooks::MaxLedgerId() const
{
    return GetSqlValue(QStringLiteral("select max(id) from jxc_goodslist")).toLongLong();
}

void TRealisticBooks::ExpectSoundBooks(benchmark::State& state)
{
    const QStringList problems = CheckLedgerInvariants();
    // Reports the first five problems as the benchmark's error, so a bench that broke the books
    // does not pass with a time.
    if (!problems.isEmpty())
        state.SkipWithError(QString(QStringLiteral("账不平：") + problems.mid(0, 5).join(QLatin1Char('\n'))).toStdString().c_str());
}

TRealisticBooks& RealisticBooks()
{
    bool sized = false;
    const int rows = qEnvironmentVariableIntValue("JXC_BENCH_ROWS", &sized);
    // Built on the first call and shared by all later ones, so the environment is read once and a
    // bench's changes are still there for the next. An unset or non-numeric row count gives a
    // million rows.
    static TRealisticBooks books(sized ? rows : 1'000'000, qgetenv("JXC_BENCH_LAYOUT") == "clustered"
                                                ? TRealisticBooks::TLayout::Clustered
                                                : TRealisticBooks::TLayout::Today);
    // A second static, initialised after the books exist, so the statistics are gathered once and
    // over the full tables. An unset or zero variable leaves them out.
    static const bool analysed = [] {
        if (qEnvironmentVariableIntValue("JXC_BENCH_ANALYZE"))
            ExecSqlText(QStringLiteral("analyze"));
        return true;
    }();
    return books;
}
