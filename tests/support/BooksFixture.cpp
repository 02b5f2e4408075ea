/*
 * Fills a test database with goods, partners and stock documents and reads the results back.
 * Purchases, sales and their returns are written unapproved by WriteTrade and then posted by the
 * program's own approval functions. The other documents are written as approved, and PostRow
 * enters their ledger rows and stock changes directly. Operator and settings come from the global
 * Comm values, which SetBookSwitches puts in a known state. Goods and warehouses must exist before
 * a document uses them, and documents posted earlier decide the cost that later ones pick up.
 */
#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/StockTools.h"
#include <QDate>
#include <QLatin1Char>
#include <QLatin1String>
#include <cmath>

namespace {

// Used as the approval date, which may therefore be later than the date of a backdated document.
QString Today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Tells which ledger flags store an outgoing quantity as a positive number. For the other flags
// the sign already gives the direction: a loss posts -3 under "bs", while an issue posts 3 under
// "ly", and both lower the stock by 3.
bool IsOutFlag(const QString& flag)
{
    return flag == QLatin1String("xs") || flag == QLatin1String("xt") || flag == QLatin1String("ly")
        || flag == QLatin1String("lt");
}

} // namespace

void TBooksFixture::SetUp()
{
    TTestHome::SetUp();
    SetBookSwitches();
}

// The Comm values are global and outlive a single test, so they are set again for each one. A test
// that goes through the login calls this once more afterwards, because the login reads the
// settings from the database. Switches not named here, such as cs_shdj and cs_dbdj, keep their
// value.
void TBooksFixture::SetBookSwitches()
{
    Comm::OperatorName = QStringLiteral("admin");
    Comm::OperatorSn = QStringLiteral("100001");
    Comm::OperatorRoleSn = QStringLiteral("100001");
    Comm::PriceDecimals = 2;
    Comm::QtyDecimals = 2;
    Comm::Param_cs_kc = QStringLiteral("1");
    // Returns of any goods, as a new set has it.
    Comm::Param_cs_ct = QStringLiteral("0");
    Comm::Param_cs_xt = QStringLiteral("0");
    Comm::Param_cs_cs009 = QStringLiteral("0");
    Comm::Param_cs_zjews = QStringLiteral("0");
    Comm::Param_cs_jews = QStringLiteral("2");
    Comm::Param_cs_xsjgts = QStringLiteral("1");
    Comm::Param_cs_xsdj = QStringLiteral("1");
    Comm::Param_cs_cs013 = QStringLiteral("0");
    Comm::WithdrawResult.clear();
    Comm::ModeFlag.clear();
}

// An empty name becomes 商品 followed by the number, and the number also serves as g_jm. The average
// cost is only entered on the goods; quantity stays 0 and no stock or ledger row arises until a
// document is posted.
void TBooksFixture::AddGoods(const QString& goodsSn, const QString& name, double avgCost)
{
    ExecSqlText(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,gg_name,color_name,g_kc,g_pjjj,g_cgpl,"
                               "g_xspl,g_sj,gc_sn) values (?,?,?,'个','','',0,?,0,0,0,'1000')"),
                {goodsSn, name.isEmpty() ? QStringLiteral("商品") + goodsSn : name, goodsSn, avgCost});
}

void TBooksFixture::AddWarehouse(const QString& warehouseSn, const QString& name)
{
    ExecSqlText(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name,ck_default) values (?,?,0)"), {warehouseSn, name});
}

// The balance starts at 0, so what SupplierBalance returns later comes from the documents alone.
void TBooksFixture::AddSupplier(const QString& supplierSn, const QString& name)
{
    ExecSqlText(QStringLiteral("insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_lwje,ghs_forbid) values (?,?,0,0)"),
                {supplierSn, name});
}

void TBooksFixture::AddCustomer(const QString& customerSn, const QString& name, const QString& typeSn)
{
    ExecSqlText(QStringLiteral("insert into jxc_khxx (kh_sn,kh_name,kh_address,kh_lwje,kh_forbid,kt_sn) "
                               "values (?,?,'客户地址',0,0,?)"),
                {customerSn, name, typeSn});
}

// One number serves as role number, role name and operator number, so give each operator a roleSn
// of its own. The last four arguments go into the role columns of the same names, in that order.
void TBooksFixture::AddOperator(const QString& loginName, const QString& roleSn, const QString& cggl,
                                const QString& xsgl, const QString& kcgl, const QString& rcgl)
{
    ExecSqlText(QStringLiteral("insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,rcgl) values (?,?,?,?,?,?)"),
                {roleSn, roleSn, cggl, xsgl, kcgl, rcgl});
    ExecSqlText(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd) values (?,?,?,'')"),
                {roleSn, loginName, roleSn});
}

// Switches name and role only. OperatorSn stays as it was and jxc_admin is not consulted, so this
// also works for a name that was never added. The change lasts until SetBookSwitches runs again.
void TBooksFixture::LoginAs(const QString& loginName, const QString& roleSn)
{
    Comm::OperatorName = loginName;
    Comm::OperatorRoleSn = roleSn;
}

// One serial runs through all prefixes and dates, so numbers within a test do not repeat. The
// counter is raised and one more is added: with serial at 7 it becomes 8 and the number ends in 9.
// Only the first ten characters of the date are parsed, so a time after them does no harm.
QString TBooksFixture::NextDocNo(const QString& prefix, const QString& date)
{
    return prefix + QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyMMdd"))
        + QString::number(++serial + 1);
}

// Writes the header and lines of one of four trade documents with status 0, leaving stock, ledger
// and balances alone. CJ and CT are the purchase side, XS and XT the sales side; a prefix that is
// none of the first three is treated as XT by the table choice.
QString TBooksFixture::WriteTrade(const QString& prefix, const TDoc& doc)
{
    const QString no = NextDocNo(prefix, doc.date);
    double sum = 0;
    for (const TLine& l : doc.lines)
        sum += l.Amount();
    // A negative due means the sum of the lines, and a negative paid means paid in full. With
    // lines of 100 and both left negative, both become 100; with due 90 and paid negative, both
    // are 90; with paid 0, the whole due stays open. Real amounts must therefore be given as
    // positive, also for returns.
    const double due = doc.due < 0 ? sum : doc.due;
    const double paid = doc.paid < 0 ? due : doc.paid;
    const bool purchase = prefix == QLatin1String("CJ") || prefix == QLatin1String("CT");
    const bool isReturn = prefix == QLatin1String("CT") || prefix == QLatin1String("XT");
    // Returns carry negative amounts in the header only; their lines keep positive quantities and
    // amounts.
    const double sign = isReturn ? -1 : 1;
    // The same default number stands for a supplier or a customer, depending on the side, so the
    // test data needs a partner 100001 in the matching table.
    const QString party = doc.partySn.isEmpty() ? QStringLiteral("100001") : doc.partySn;
    // Names the columns in which the four document types differ. Both kinds of return use the th_
    // prefix, but their date columns are th_thrq and th_xsrq.
    struct TTables {
        const char *header, *partyCol, *date, *due, *paid, *note, *status, *settle, *lines;
    };
    const TTables t = prefix == QLatin1String("CJ") ? TTables{"jxc_jhd", "ghs_sn", "j_jhrq", "j_yfje", "j_sfje", "j_note", "j_status", "j_jsfs", "jxc_jhsp"}
        : prefix == QLatin1String("CT")             ? TTables{"jxc_thd", "ghs_sn", "th_thrq", "th_yfje", "th_sfje", "th_note", "th_status", "th_jsfs", "jxc_thsp"}
        : prefix == QLatin1String("XS")             ? TTables{"jxc_lsxsd", "kh_sn", "ls_xsrq", "ls_yfje", "ls_sfje", "ls_note", "ls_status", "ls_jsfs", "jxc_lsxssp"}
                                                    : TTables{"jxc_xsthd", "kh_sn", "th_xsrq", "th_yfje", "th_sfje", "th_note", "th_status", "th_jsfs", "jxc_xsthsp"};
    // Table and column names cannot be bound as parameters, so they are put into the text while
    // the values stay bound. The arg call with several strings replaces all markers in one pass.
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2,ck_sn,%3,%4,%5,%6,%7,%8,u_sn,a_name) "
                               "values (?,?,?,?,?,?,'',0,?,'100001',?)")
                    .arg(QLatin1String(t.header), QLatin1String(t.partyCol), QLatin1String(t.date), QLatin1String(t.due),
                         QLatin1String(t.paid), QLatin1String(t.note), QLatin1String(t.status), QLatin1String(t.settle)),
                {no, party, doc.warehouseSn, doc.date, sign * due, sign * paid, doc.settle, Comm::OperatorName});
    for (const TLine& l : doc.lines) {
        if (purchase) {
            const QString p = prefix == QLatin1String("CJ") ? QStringLiteral("jh") : QStringLiteral("th");
            ExecSqlText(QStringLiteral("insert into %1 (gl_djh,g_sn,%2_dj,%2_sl,%2_zje,a_name,t_ph) values (?,?,?,?,?,?,'')")
                            .arg(QLatin1String(t.lines), p),
                        {no, l.goodsSn, l.price, l.qty, l.Amount(), Comm::OperatorName});
        } else {
            const QString p = prefix == QLatin1String("XS") ? QStringLiteral("ls") : QStringLiteral("th");
            // A sales line stores its cost at the moment of writing. Receipts that should shape
            // that cost must be posted before the sale is written, not just before it is approved.
            const double cost = GetCostPrice(l.goodsSn, doc.warehouseSn, doc.date);
            ExecSqlText(QStringLiteral("insert into %1 (gl_djh,g_sn,%2_dj,%2_sl,%2_zje,%2_cbj,%2_zcb,%2_dzl,a_name,t_ph) "
                                       "values (?,?,?,?,?,?,?,1,?,'')")
                            .arg(QLatin1String(t.lines), p),
                        {no, l.goodsSn, l.price, l.qty, l.Amount(), cost, cost * l.qty, Comm::OperatorName});
        }
    }
    return no;
}

// These four leave the document pending, for tests that approve it themselves or need one that is
// not approved.
QString TBooksFixture::WriteReceipt(const TDoc& doc) { return WriteTrade(QStringLiteral("CJ"), doc); }
QString TBooksFixture::WritePurchaseReturn(const TDoc& doc) { return WriteTrade(QStringLiteral("CT"), doc); }
QString TBooksFixture::WriteSale(const TDoc& doc) { return WriteTrade(QStringLiteral("XS"), doc); }
QString TBooksFixture::WriteSalesReturn(const TDoc& doc) { return WriteTrade(QStringLiteral("XT"), doc); }

// Writes and then approves through the program's own posting. EXPECT is used because ASSERT cannot
// stand in a function that returns a value, so the number comes back even when the approval fails
// and the caller goes on.
QString TBooksFixture::Receipt(const TDoc& doc)
{
    const QString no = WriteReceipt(doc);
    EXPECT_TRUE(ApprovePurchaseReceipt(no)) << no.toStdString();
    return no;
}

QString TBooksFixture::PurchaseReturn(const TDoc& doc)
{
    const QString no = WritePurchaseReturn(doc);
    EXPECT_TRUE(ApprovePurchaseReturn(no)) << no.toStdString();
    return no;
}

// The cost on the lines is fixed by WriteSale, before the approval changes any stock.
QString TBooksFixture::Sale(const TDoc& doc)
{
    const QString no = WriteSale(doc);
    EXPECT_TRUE(ApproveSales(no)) << no.toStdString();
    return no;
}

QString TBooksFixture::SalesReturn(const TDoc& doc)
{
    const QString no = WriteSalesReturn(doc);
    EXPECT_TRUE(ApproveSalesReturn(no)) << no.toStdString();
    return no;
}

// Enters one stock movement: the ledger row, the warehouse stock, if asked the goods total, then
// the recalculation and the goods average. The sign of sl follows the flag, see IsOutFlag. lineId
// ties the ledger row to its document line, and the id of the new ledger row is returned.
qint64 TBooksFixture::PostRow(const QString& flag, const QString& docNo, const QString& date, const QString& goodsSn,
                              const QString& warehouseSn, double sl, double price, double amount, qint64 lineId,
                              bool changesGoods)
{
    // Names and units are copied from the goods and the warehouse by the select, so both must
    // exist; an unknown number would insert no row. The running stock quantity and value go in as
    // 0, ahead of the call to RecalcStockLedger below.
    ExecSqlText(QStringLiteral("insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,"
                               "gl_zje,gl_lr,gl_dzl,gl_sysl,ck_sn,ck_name,ghs_sn,ghs_name,gl_kc,gl_pjjj,gl_kczje,gl_sqsl,"
                               "gl_sqje,gl_checker,gl_chkrq,a_name,id2) select ?,?,?,g.g_sn,g.g_name,g.g_jm,g.dw_name,?,?,?,0,1,"
                               "?,c.ck_sn,c.ck_name,'','库存单据',0,g.g_pjjj,0,0,0,?,?,?,? from jxc_goods g,jxc_ckxx c "
                               "where g.g_sn=? and c.ck_sn=?"),
                {flag, docNo, date, price, sl, amount, std::abs(sl), Comm::OperatorName, Today(), Comm::OperatorName,
                 lineId, goodsSn, warehouseSn});
    // Must be read right here, because the insert into jxc_kcsp below may replace the last id.
    const qint64 id = F_DataModule->ADOConn.LastInsertId();
    // An issue of 3 under "ly" gives -3, and its return, passed as -3 under "lt", gives +3. A
    // transfer leg under "db" is taken as signed.
    const double delta = IsOutFlag(flag) ? -sl : sl;
    // No updated row means the goods were never in this warehouse, so a stock row is created with
    // this movement's price as its cost. Rounding to six places keeps sums of fractions from
    // leaving a tiny remainder where 0 is due.
    if (ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=round(kc_sl+?,6) where g_sn=? and ck_sn=?"),
                    {delta, goodsSn, warehouseSn})
        == 0)
        ExecSqlText(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values (?,?,?,?,0)"),
                    {goodsSn, warehouseSn, delta, price});
    // Transfers pass false: their two legs cancel out over all warehouses, so the goods total must
    // not move.
    if (changesGoods)
        ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(g_kc+?,6) where g_sn=?"), {delta, goodsSn});
    RecalcStockLedger(QString::number(id), QStringLiteral("0"));
    // Rows with these flags also raise the goods' g_cgpl by one, so an assembly with two materials
    // does so once for the product and once for each material.
    const bool assembly = flag == QLatin1String("jg") || flag == QLatin1String("pl") || flag == QLatin1String("bf");
    if (assembly)
        ExecSqlText(QStringLiteral("update jxc_goods set g_cgpl=g_cgpl+1 where g_sn=?"), {goodsSn});
    // Assembly and production rows renew the average stored on the goods, and do so after the
    // ledger was recalculated. Transfers, counts, losses, surpluses and department documents leave
    // g_pjjj as it is.
    if (assembly || flag == QLatin1String("sc") || flag == QLatin1String("st"))
        ExecSqlText(QStringLiteral("update jxc_goods set g_pjjj=? where g_sn=?"), {GoodsAverageOr(goodsSn, price), goodsSn});
    return id;
}

// Inserts a header that is approved from the start, with the current operator as checker and today
// as approval date. The table must fit the prefix, since the column names are looked up by prefix
// alone. A prefix missing from the list inserts nothing and reports nothing, so a new document
// type needs a row here.
void TBooksFixture::ApproveHeader(const QString& table, const QString& prefix, const QString& docNo,
                                  const QString& date, const QString& warehouseSn)
{
    struct TCols {
        const char *prefix, *date, *status, *checker, *chkrq;
    };
    // LY and LT share one table's columns, as do SC and ST. The callers tell them apart afterwards
    // through ly_flag and sc_flag.
    static const TCols cols[] = {
        {"PD", "pd_rq", "pd_status", "pd_checker", "pd_chkrq"}, {"BS", "bs_bsrq", "bs_status", "bs_checker", "bs_chkrq"},
        {"BY", "by_byrq", "by_status", "by_checker", "by_chkrq"}, {"LY", "ly_rq", "ly_status", "ly_checker", "ly_chkrq"},
        {"LT", "ly_rq", "ly_status", "ly_checker", "ly_chkrq"},   {"SC", "sc_rq", "sc_status", "sc_checker", "sc_chkrq"},
        {"ST", "sc_rq", "sc_status", "sc_checker", "sc_chkrq"},   {"JG", "jg_scrq", "jg_status", "jg_checker", "jg_chkrq"},
    };
    for (const TCols& c : cols)
        if (prefix == QLatin1String(c.prefix))
            ExecSqlText(QStringLiteral("insert into %1 (gl_djh,ck_sn,u_sn,a_name,%2,%3,%4,%5) values (?,?,'100001',?,?,1,?,?)")
                            .arg(table, QLatin1String(c.date), QLatin1String(c.status), QLatin1String(c.checker),
                                 QLatin1String(c.chkrq)),
                        {docNo, warehouseSn, Comm::OperatorName, date, Comm::OperatorName, Today()});
}

// Leaves the transfer pending, with the caller's prices on its lines and nothing posted. Use
// Transfer for one that has already moved the stock.
QString TBooksFixture::WriteTransfer(const QString& date, const QString& fromSn, const QString& toSn,
                                     const std::vector<TLine>& lines)
{
    const QString no = NextDocNo(QStringLiteral("DB"), date);
    ExecSqlText(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,db_checker,db_chkrq,u_sn,"
                               "a_name) values (?,?,?,?,0,'','','100001',?)"),
                {no, fromSn, toSn, date, Comm::OperatorName});
    for (const TLine& l : lines)
        ExecSqlText(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_sj,db_zje,a_name) "
                                   "values (?,?,?,?,0,?,?)"),
                    {no, l.goodsSn, l.qty, l.price, l.Amount(), Comm::OperatorName});
    return no;
}

// Writes an approved transfer and posts it. The prices in the given lines are ignored: goods move
// at the sending warehouse's cost. Moving 2 at a cost of 5 posts -2 and -10 for the sender, then 2
// and 10 for the receiver.
QString TBooksFixture::Transfer(const QString& date, const QString& fromSn, const QString& toSn,
                                const std::vector<TLine>& lines)
{
    const QString no = NextDocNo(QStringLiteral("DB"), date);
    ExecSqlText(QStringLiteral("insert into jxc_kcdbd (gl_djh,ck_out,ck_in,db_dbrq,db_status,db_checker,db_chkrq,u_sn,"
                               "a_name) values (?,?,?,?,1,?,?,'100001',?)"),
                {no, fromSn, toSn, date, Comm::OperatorName, Today(), Comm::OperatorName});
    for (const TLine& l : lines) {
        // Read inside the loop, so a second line of the same goods sees the stock as the first one
        // left it.
        const double cost = GetCostPrice(l.goodsSn, fromSn, date);
        ExecSqlText(QStringLiteral("insert into jxc_dbsp (gl_djh,g_sn,db_sl,db_dj,db_zje,a_name) values (?,?,?,?,?,?)"),
                    {no, l.goodsSn, l.qty, cost, cost * l.qty, Comm::OperatorName});
        // Both legs carry this line id. It is fetched before posting, because PostRow makes
        // inserts of its own.
        const qint64 line = F_DataModule->ADOConn.LastInsertId();
        PostRow(QStringLiteral("db"), no, date, l.goodsSn, fromSn, -l.qty, cost, -cost * l.qty, line, false);
        PostRow(QStringLiteral("db"), no, date, l.goodsSn, toSn, l.qty, cost, cost * l.qty, line, false);
    }
    return no;
}

// Here a line's quantity is what was counted, not a change. With 10 on the books, 8 counted and a
// cost of 5, the line shows -10 and the ledger gets a movement of -2. A count that matches the
// books still posts a row with quantity 0.
QString TBooksFixture::StockCount(const QString& date, const QString& warehouseSn, const std::vector<TLine>& counted)
{
    const QString no = NextDocNo(QStringLiteral("PD"), date);
    ApproveHeader(QStringLiteral("jxc_kcpd"), QStringLiteral("PD"), no, date, warehouseSn);
    for (const TLine& l : counted) {
        // The book quantity has to be read before PostRow brings the stock to the counted figure.
        const double book = GetStockQty(warehouseSn, l.goodsSn).toDouble();
        const double cost = GetCostPrice(l.goodsSn, warehouseSn, date);
        ExecSqlText(QStringLiteral("insert into jxc_kcpdsp (gl_djh,g_sn,pd_sl,kc_sl,pd_dj,pd_zje,a_name) values (?,?,?,?,?,?,?)"),
                    {no, l.goodsSn, l.qty, book, cost, (l.qty - book) * cost, Comm::OperatorName});
        const qint64 line = F_DataModule->ADOConn.LastInsertId();
        ExecSqlText(QStringLiteral("update jxc_kcpdsp set id2=id where id=?"), {line});
        PostRow(QStringLiteral("pd"), no, date, l.goodsSn, warehouseSn, l.qty - book, cost, (l.qty - book) * cost, line,
                true);
    }
    return no;
}

// Takes the caller's price as it is and does not look up the cost. The document line keeps
// positive figures; only the ledger row is negative.
QString TBooksFixture::Loss(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines)
{
    const QString no = NextDocNo(QStringLiteral("BS"), date);
    ApproveHeader(QStringLiteral("jxc_bsd"), QStringLiteral("BS"), no, date, warehouseSn);
    for (const TLine& l : lines) {
        ExecSqlText(QStringLiteral("insert into jxc_bssp (gl_djh,g_sn,bs_sl,bs_dj,bs_zje,a_name) values (?,?,?,?,?,?)"),
                    {no, l.goodsSn, l.qty, l.price, l.Amount(), Comm::OperatorName});
        PostRow(QStringLiteral("bs"), no, date, l.goodsSn, warehouseSn, -l.qty, l.price, -l.Amount(),
                F_DataModule->ADOConn.LastInsertId(), true);
    }
    return no;
}

// The counterpart of Loss: the same caller's prices, posted as positive, so both the warehouse and
// the goods total rise.
QString TBooksFixture::Surplus(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines)
{
    const QString no = NextDocNo(QStringLiteral("BY"), date);
    ApproveHeader(QStringLiteral("jxc_byd"), QStringLiteral("BY"), no, date, warehouseSn);
    for (const TLine& l : lines) {
        ExecSqlText(QStringLiteral("insert into jxc_bysp (gl_djh,g_sn,by_sl,by_dj,by_zje,a_name) values (?,?,?,?,?,?)"),
                    {no, l.goodsSn, l.qty, l.price, l.Amount(), Comm::OperatorName});
        PostRow(QStringLiteral("by"), no, date, l.goodsSn, warehouseSn, l.qty, l.price, l.Amount(),
                F_DataModule->ADOConn.LastInsertId(), true);
    }
    return no;
}

// Issues goods at the warehouse's current cost; the given price is ignored. The quantity is posted
// as positive, because "ly" is one of the flags PostRow turns into an outgoing movement.
QString TBooksFixture::DeptIssue(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines)
{
    const QString no = NextDocNo(QStringLiteral("LY"), date);
    ApproveHeader(QStringLiteral("jxc_bmlyd"), QStringLiteral("LY"), no, date, warehouseSn);
    // ApproveHeader does not know these two columns. A flag of 1 marks an issue and -1 a return in
    // the shared table.
    ExecSqlText(QStringLiteral("update jxc_bmlyd set ly_flag=1,de_sn='100001' where gl_djh=?"), {no});
    for (const TLine& l : lines) {
        const double cost = GetCostPrice(l.goodsSn, warehouseSn, date);
        ExecSqlText(QStringLiteral("insert into jxc_bmlysp (gl_djh,g_sn,ly_sl,ly_hhsl,ly_dj,ly_zje,ly_flag,a_name) "
                                   "values (?,?,?,0,?,?,1,?)"),
                    {no, l.goodsSn, l.qty, cost, cost * l.qty, Comm::OperatorName});
        const qint64 line = F_DataModule->ADOConn.LastInsertId();
        // An issue line refers to itself through id2. DeptReturn reads that value and writes it on
        // its own line to point back at the issue.
        ExecSqlText(QStringLiteral("update jxc_bmlysp set id2=id where id=?"), {line});
        PostRow(QStringLiteral("ly"), no, date, l.goodsSn, warehouseSn, l.qty, cost, cost * l.qty, line, true);
    }
    return no;
}

// Returns goods against an earlier issue. The warehouse is taken from that issue, so it must have
// been created first, and its lines must contain the returned goods.
QString TBooksFixture::DeptReturn(const QString& date, const QString& issueNo, const std::vector<TLine>& lines)
{
    const QString no = NextDocNo(QStringLiteral("LT"), date);
    const QString warehouseSn = Text(QStringLiteral("select ck_sn from jxc_bmlyd where gl_djh=?"), {issueNo});
    ApproveHeader(QStringLiteral("jxc_bmlyd"), QStringLiteral("LT"), no, date, warehouseSn);
    ExecSqlText(QStringLiteral("update jxc_bmlyd set ly_flag=-1,de_sn='100001' where gl_djh=?"), {no});
    for (const TLine& l : lines) {
        // If the issue lists the same goods more than once, the return goes against the line
        // entered first.
        const qint64 issueLine = Text(QStringLiteral("select id2 from jxc_bmlysp where gl_djh=? and g_sn=? order by id limit 1"),
                                      {issueNo, l.goodsSn})
                                     .toLongLong();
        // The price of the issue is used again, not the current cost, so goods come back at the
        // value they left with even if the average has moved since.
        const double cost = Num(QStringLiteral("select ly_dj from jxc_bmlysp where id=?"), {issueLine});
        ExecSqlText(QStringLiteral("insert into jxc_bmlysp (gl_djh,g_sn,ly_sl,ly_dj,ly_zje,ly_flag,id2,gl_djh2,a_name) "
                                   "values (?,?,?,?,?,-1,?,?,?)"),
                    {no, l.goodsSn, l.qty, cost, cost * l.qty, issueLine, issueNo, Comm::OperatorName});
        // Adds up what has been returned on the issue line: 2 and then 1 make 3. Nothing here
        // compares it with the issued quantity, so the caller must stay within it.
        ExecSqlText(QStringLiteral("update jxc_bmlysp set ly_hhsl=ly_hhsl+? where id=?"), {l.qty, issueLine});
        // A negative quantity under an outgoing flag raises the stock. The ledger row carries the
        // id of the issue line, not that of the new return line.
        PostRow(QStringLiteral("lt"), no, date, l.goodsSn, warehouseSn, -l.qty, cost, -cost * l.qty, issueLine, true);
    }
    return no;
}

// The caller's price is the value at which the goods enter stock. PostRow then also renews the
// goods average, which a Surplus of the same figures would not do.
QString TBooksFixture::ProductionReceipt(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines)
{
    const QString no = NextDocNo(QStringLiteral("SC"), date);
    ApproveHeader(QStringLiteral("jxc_scrkd"), QStringLiteral("SC"), no, date, warehouseSn);
    ExecSqlText(QStringLiteral("update jxc_scrkd set sc_flag=1,de_sn='100002' where gl_djh=?"), {no});
    for (const TLine& l : lines) {
        ExecSqlText(QStringLiteral("insert into jxc_scrksp (gl_djh,g_sn,sc_dj,sc_sl,sc_zje,sc_flag,a_name) values (?,?,?,?,?,1,?)"),
                    {no, l.goodsSn, l.price, l.qty, l.Amount(), Comm::OperatorName});
        PostRow(QStringLiteral("sc"), no, date, l.goodsSn, warehouseSn, l.qty, l.price, l.Amount(),
                F_DataModule->ADOConn.LastInsertId(), true);
    }
    return no;
}

// Unlike a department return, "st" is not an outgoing flag, so the quantity is passed as negative
// to lower the stock. The line in jxc_scrksp stays positive and is marked by sc_flag -1.
QString TBooksFixture::ProductionReturn(const QString& date, const QString& warehouseSn, const std::vector<TLine>& lines)
{
    const QString no = NextDocNo(QStringLiteral("ST"), date);
    ApproveHeader(QStringLiteral("jxc_scrkd"), QStringLiteral("ST"), no, date, warehouseSn);
    ExecSqlText(QStringLiteral("update jxc_scrkd set sc_flag=-1,de_sn='100002' where gl_djh=?"), {no});
    for (const TLine& l : lines) {
        ExecSqlText(QStringLiteral("insert into jxc_scrksp (gl_djh,g_sn,sc_dj,sc_sl,sc_zje,sc_flag,a_name) values (?,?,?,?,?,-1,?)"),
                    {no, l.goodsSn, l.price, l.qty, l.Amount(), Comm::OperatorName});
        PostRow(QStringLiteral("st"), no, date, l.goodsSn, warehouseSn, -l.qty, l.price, -l.Amount(),
                F_DataModule->ADOConn.LastInsertId(), true);
    }
    return no;
}

// Builds product.qty units. The quantity of a material is what one unit needs, and each material
// is drawn from its own warehouse, which may differ from the product's. Prices in the given lines
// are ignored; an empty orderNo means that no plan is updated.
QString TBooksFixture::Assembly(const QString& date, const QString& warehouseSn, const TLine& product,
                                const std::vector<TLine>& materials, const QString& orderNo)
{
    const QString no = NextDocNo(QStringLiteral("JG"), date);
    ApproveHeader(QStringLiteral("jxc_scjgd"), QStringLiteral("JG"), no, date, warehouseSn);
    // The cost of one unit. With 2 of a material at 3 and 1 of another at 4 it is 10, so 5 units
    // enter stock at 50. It has to be complete before the product row is written.
    double cost = 0;
    for (const TLine& m : materials)
        cost += m.qty * WalkAverageAt(m.goodsSn, m.warehouseSn, date);
    ExecSqlText(QStringLiteral("insert into jxc_scjgdlb (gl_djh,g_sn,jg_sl,jg_bfsl,jg_cb,jg_zcb,jg_ddh,a_name) "
                               "values (?,?,?,0,?,?,?,?)"),
                {no, product.goodsSn, product.qty, cost, cost * product.qty, orderNo, Comm::OperatorName});
    const qint64 productLine = F_DataModule->ADOConn.LastInsertId();
    PostRow(QStringLiteral("jg"), no, date, product.goodsSn, warehouseSn, product.qty, cost, cost * product.qty,
            productLine, true);
    for (const TLine& m : materials) {
        const double price = WalkAverageAt(m.goodsSn, m.warehouseSn, date);
        // Consumption for the whole run: 2 for each unit and 5 units make 10, posted below as -10.
        const double total = m.qty * product.qty;
        ExecSqlText(QStringLiteral("insert into jxc_scjgdpl (gl_djh,g_sn,pl_gsn,pl_sl,pl_dj,pl_zsl,pl_zcb,ck_sn,a_name) "
                                   "values (?,?,?,?,?,?,?,?,?)"),
                    {no, product.goodsSn, m.goodsSn, m.qty, price, total, price * total, m.warehouseSn,
                     Comm::OperatorName});
        PostRow(QStringLiteral("pl"), no, date, m.goodsSn, m.warehouseSn, -total, price, -price * total,
                F_DataModule->ADOConn.LastInsertId(), true);
    }
    // Reports the output back to the plan that holds this order number. The material progress uses
    // the plan's own quantity for each unit, pl_sl, not the materials passed in: with pl_sl 2 and
    // 5 units made, pl_jgzsl rises by 10.
    if (!orderNo.isEmpty()) {
        const QString plan = Text(QStringLiteral("select gl_djh from jxc_plan where jg_ddh=?"), {orderNo});
        ExecSqlText(QStringLiteral("update jxc_planlb set jg_scsl=jg_scsl+? where gl_djh=? and g_sn=?"),
                    {product.qty, plan, product.goodsSn});
        ExecSqlText(QStringLiteral("update jxc_planpl set pl_jgzsl=pl_jgzsl+pl_sl*? where gl_djh=? and g_sn=?"),
                    {product.qty, plan, product.goodsSn});
    }
    return no;
}

// Goes through text, and text that is no number converts to 0. An expected 0 therefore does not
// prove that the row exists.
double TBooksFixture::Num(const QString& sql, const QVariantList& params) { return GetSqlValue(sql, params).toDouble(); }

QString TBooksFixture::Text(const QString& sql, const QVariantList& params) { return GetSqlValue(sql, params); }

// Takes goods first and warehouse second, while GetStockQty wants them the other way round.
// Swapping them would still compile, as both are strings.
double TBooksFixture::StockQty(const QString& goodsSn, const QString& warehouseSn)
{
    return GetStockQty(warehouseSn, goodsSn).toDouble();
}

double TBooksFixture::StockCost(const QString& goodsSn, const QString& warehouseSn)
{
    return Num(QStringLiteral("select kc_cbj from jxc_kcsp where g_sn=? and ck_sn=?"), {goodsSn, warehouseSn});
}

// The total kept on the goods, stored apart from the warehouse rows in jxc_kcsp. Comparing the two
// shows whether a posting updated both.
double TBooksFixture::GoodsQty(const QString& goodsSn)
{
    return Num(QStringLiteral("select g_kc from jxc_goods where g_sn=?"), {goodsSn});
}

double TBooksFixture::GoodsAvg(const QString& goodsSn)
{
    return Num(QStringLiteral("select g_pjjj from jxc_goods where g_sn=?"), {goodsSn});
}

// Adds the running value on the last ledger row of each goods and warehouse pair. Last means the
// latest document date and, within a date, the highest id, so a backdated row entered today is not
// taken for the current one.
double TBooksFixture::StockValue()
{
    return Num(QStringLiteral("select round(sum(coalesce(gl_kczje,0)),6) from jxc_goodslist l where g_sn<>'00000000' and "
                              "id=(select id from jxc_goodslist r where r.g_sn=l.g_sn and r.ck_sn=l.ck_sn order by "
                              "gl_kdrq desc,id desc limit 1)"));
}

double TBooksFixture::SupplierBalance(const QString& supplierSn)
{
    return Num(QStringLiteral("select ghs_lwje from jxc_ghsxx where ghs_sn=?"), {supplierSn});
}

double TBooksFixture::CustomerBalance(const QString& customerSn)
{
    return Num(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn=?"), {customerSn});
}

// Packs stock by warehouse, goods totals and the balance of customer 100001 into one text, so a
// test can compare the state before and after an action in a single check. Other customers and the
// ledger are not covered.
QString TBooksFixture::StockAndReceivable()
{
    return Text(QStringLiteral("select group_concat(x,';') from (select g_sn||'/'||kc_sl||'/'||kc_xssl as x from "
                               "jxc_kcsp order by g_sn)"))
        + QLatin1Char('|') + Text(QStringLiteral("select group_concat(g_sn||'/'||g_kc,';') from jxc_goods"))
        + QLatin1Char('|') + Text(QStringLiteral("select kh_lwje from jxc_khxx where kh_sn='100001'"));
}

QString TBooksFixture::LastLog() { return Text(QStringLiteral("select log_note from jxc_log order by id desc limit 1")); }

// Joins the reported problems into the failure message, so a failing test names what is wrong in
// the books. It is meant for the end of a scenario or after each round of a loop.
void TBooksFixture::ExpectSoundBooks()
{
    const QStringList problems = CheckLedgerInvariants();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// Expects books that already agree. It first asks for differences, then offers all stock rows to
// the synchronisation in both directions, and neither may change anything.
void TBooksFixture::ExpectNothingToCheckOrSynchronise(const QString& today)
{
    EXPECT_TRUE(ListStockDifferences(QString(), QStringLiteral("-1")).empty());
    // Holds rows that need no correction as well, so the synchronisation itself has to find that
    // there is nothing to do.
    std::vector<TStockDifference> every;
    TStatement st(F_DataModule->ADOConn, QStringLiteral("select g_sn,ck_sn,kc_sl from jxc_kcsp"));
    while (st.Step())
        every.push_back({st.Text(0), st.Text(1), QString(), st.Value(2).toDouble(), 0, 0});
    // Ends the read on the shared connection before the checksum and the synchronisation use it.
    st.Reset();
    // A returned 0 only says that no correction was counted; the checksum also shows up writes
    // that went unreported.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_EQ(SynchroniseStock(every, TStockSyncMode::StockToLedger, today), 0);
    EXPECT_EQ(SynchroniseStock(every, TStockSyncMode::LedgerToStock, today), 0);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before) << "a synchronisation of sound books writes nothing";
}
