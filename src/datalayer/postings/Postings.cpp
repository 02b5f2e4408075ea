/*
 * Posts receipts, purchase returns, sales and sales returns through one routine, with a TTradeDoc
 * naming each document's tables, columns and signs. PostOrRefuse opens a transaction, reads the
 * header and looks for a refusal, then marks the header, writes the party entry, copies the lines
 * into jxc_goodslist and reads them back to update stock and goods. The refusal test must come
 * first, since it takes ledger rows under the number as an earlier posting, and the stock walks
 * need the new rows in place. The shared postingWalk selects walking per line or per goods.
 */
#include "Postings.h"
#include "ApprovalRefusals.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "LedgerRows.h"
#include "PartyLedger.h"
#include "ClosedPeriod.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "StockLedger.h"
#include "StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include <QByteArray>
#include <QDate>
#include <QLatin1String>
#include <map>
#include <vector>

namespace {

enum class TTrade { Receipt, PurchaseReturn, Sale, SalesReturn };

// Where each trade document keeps what the posting reads.
struct TTradeDoc {
    TTrade trade;
    const char* header;
    const char* lines;
    const char* status;
    const char* checker;
    const char* checkDate;
    const char* due;
    const char* paid;
    const char* date;
    const char* note;
    // Column of the settlement mode; "0" there makes PostPartyEntry leave the party's balance as
    // it is.
    const char* settle;
    const char* party;      // header column of the party code
    const char* partyKind;  // k_type
    const char* partyTable;
    const char* partyLabel; // as named in a refusal
    const char* entryKind;  // k_djlx
    const char* entryText;  // k_djtxt
    // Goes into gl_flag and tells the four trades apart in the stock ledger.
    const char* ledgerFlag;
    // The line-dependent ledger values, in the order of kLedgerColumns' first part.
    const char* lineValues;
};

// Columns every ledger insert fills; the first eleven come from TTradeDoc::lineValues.
const QString kLedgerColumns = QStringLiteral(
    "gl_dj,gl_sl,gl_zje,gl_lr,gl_cbj,gl_zcb,gl_sysl,gl_fdmc,g_xlh,t_ph,g_name,"
    "gl_flag,gl_djh,gl_kdrq,g_sn,g_jm,dw_name,gg_name,color_name,a_name,ghs_sn,ghs_name,gl_dqkc,gl_note,"
    "gl_kc,gl_pjjj,gl_kczje,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,ck_sn,ck_name,u_name");

// The line values must stay in step with the first eleven names of kLedgerColumns. A receipt has
// no profit, and its cost fields start as null.
const TTradeDoc kReceipt{TTrade::Receipt, "jxc_jhd", "jxc_jhsp", "j_status", "j_checker", "j_chkrq", "j_yfje",
                         "j_sfje", "j_jhrq", "j_note", "j_jsfs", "ghs_sn", "ghs", "jxc_ghsxx", "供货商", "CJ",
                         "采购进货单", "cj",
                         "b.jh_dj,b.jh_sl,b.jh_zje,0,null,null,b.jh_sl,'',null,b.t_ph,d.g_name"};
// Quantity and amount are negated, so the additions used for a receipt take goods out here;
// gl_sysl keeps the quantity as the line has it.
const TTradeDoc kPurchaseReturn{TTrade::PurchaseReturn, "jxc_thd", "jxc_thsp", "th_status", "th_checker", "th_chkrq",
                                "th_yfje", "th_sfje", "th_thrq", "th_note", "th_jsfs", "ghs_sn", "ghs", "jxc_ghsxx",
                                "供货商", "CT", "采购退货单", "ct",
                                "b.th_dj,-b.th_sl,-b.th_zje,0,null,null,b.th_sl,'',null,b.t_ph,d.g_name"};
// Profit is amount less cost: 100 sold at a cost of 70 gives 30. The line's t_zp is joined to the
// goods name, where PostedRows looks for the gift mark.
const TTradeDoc kSale{TTrade::Sale, "jxc_lsxsd", "jxc_lsxssp", "ls_status", "ls_checker", "ls_chkrq", "ls_yfje",
                      "ls_sfje", "ls_xsrq", "ls_note", "ls_jsfs", "kh_sn", "kh", "jxc_khxx", "客户", "XS",
                      "商品销售单", "xs",
                      "b.ls_dj,b.ls_sl,b.ls_zje,round(coalesce(b.ls_zje,0)-coalesce(b.ls_zcb,0),6),b.ls_cbj,b.ls_zcb,b.ls_sl,"
                      "g.kh_address,b.g_xlh,b.t_ph,coalesce(d.g_name,'')||coalesce(b.t_zp,'')"};
// Quantity, amount and total cost are negated, while the unit cost is not. Profit is cost less
// amount, the reverse of a sale: 100 taken back at a cost of 70 gives -30.
const TTradeDoc kSalesReturn{TTrade::SalesReturn, "jxc_xsthd", "jxc_xsthsp", "th_status", "th_checker", "th_chkrq",
                             "th_yfje", "th_sfje", "th_xsrq", "th_note", "th_jsfs", "kh_sn", "kh", "jxc_khxx", "客户",
                             "XT", "顾客退货单", "xt",
                             "b.th_dj,-b.th_sl,-b.th_zje,round(coalesce(b.th_zcb,0)-coalesce(b.th_zje,0),6),b.th_cbj,-b.th_zcb,"
                             "b.th_sl,g.kh_address,b.g_xlh,b.t_ph,d.g_name"};

// Shared by every posting in the process; SetPostingWalk changes it for all postings that follow.
TPostingWalk postingWalk = TPostingWalk::PerGoods;

// The tables above hold Chinese labels as plain char strings, so they are converted as UTF-8.
QString L(const char* s) { return QString::fromUtf8(s); }

bool IsPurchase(TTrade t) { return t == TTrade::Receipt || t == TTrade::PurchaseReturn; }

struct THeader {
    qint64 id = 0;
    QString warehouse, party, handler, operatorName, date, note, settle;
    double due = 0, paid = 0;
};

// Fills h from the document's header row; false when no row has the number. Table and column names
// come from the constants above, while the number is bound as a value.
bool ReadHeader(const TTradeDoc& d, const QString& docNo, THeader& h)
{
    // If several rows share the number, the one with the highest status wins, then the lowest id;
    // h.id fixes that choice for the later steps.
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select id,ck_sn,%1,u_sn,a_name,%2,%3,%4,%5,%6 from %7 where gl_djh=? "
                                 "order by %8 desc,id limit 1")
                      .arg(L(d.party), L(d.date), L(d.note), L(d.settle), L(d.due), L(d.paid), L(d.header),
                           L(d.status)));
    st.Bind({docNo});
    if (!st.Step())
        return false;
    h.id = st.Value(0).toLongLong();
    h.warehouse = st.Text(1);
    h.party = st.Text(2);
    h.handler = st.Text(3);
    h.operatorName = st.Text(4);
    h.date = st.Text(5);
    h.note = st.Text(6);
    h.settle = st.Text(7);
    h.due = st.Text(8).toDouble();
    h.paid = st.Text(9).toDouble();
    return true;
}

// Why the document cannot be posted, or empty when it can.
QString RefusalOf(const TTradeDoc& d, const QString& docNo, const THeader& h)
{
    const QString doc = QStringLiteral("单据") + docNo;
    // Looks at the postings themselves, not at the status. PostPartyEntry writes a row for each
    // posted document, so even one without lines is found here.
    if (!GetSqlValue(QStringLiteral("select 1 from jxc_goodslist where gl_djh=? union all "
                                    "select 1 from jxc_ysyfk where gl_djh=? limit 1"),
                     {docNo, docNo})
             .isEmpty())
        return AlreadyPosted(docNo);
    // The warehouse, party and goods tested from here on are inner-joined in InsertLedgerRows; if
    // one were missing, its lines would drop out of the ledger without an error.
    if (GetSqlValue(QStringLiteral("select 1 from jxc_ckxx where ck_sn=?"), {h.warehouse}).isEmpty())
        return doc + QStringLiteral("的仓库“") + h.warehouse + QStringLiteral("”不存在，不能审核！");
    if (GetSqlValue(QStringLiteral("select 1 from %1 where %2=?").arg(L(d.partyTable), L(d.party)), {h.party}).isEmpty())
        return doc + QStringLiteral("的") + L(d.partyLabel) + QStringLiteral("“") + h.party
            + QStringLiteral("”不存在，不能审核！");
    TStatement missing(F_DataModule->ADOConn,
                       QStringLiteral("select b.g_sn from %1 b left join jxc_goods d on d.g_sn=b.g_sn "
                                      "where b.gl_djh=? and d.id is null order by b.id limit 1")
                           .arg(L(d.lines)));
    missing.Bind({docNo});
    if (missing.Step())
        return doc + QStringLiteral("中的商品“") + missing.Text(0) + QStringLiteral("”不存在，不能审核！");
    return QString();
}

// Goes by the header's id, so another row with the same number is not touched.
void MarkApproved(const TTradeDoc& d, qint64 headerId)
{
    ExecSqlText(QStringLiteral("update %1 set %2=1,%3=?,%4=? where id=?")
                    .arg(L(d.header), L(d.status), L(d.checker), L(d.checkDate)),
                {Comm::OperatorName, TodayText(), headerId});
}

// Example with balance 1000, due 500 and paid 480: under mode "0" the entry carries 480 owed and
// 480 paid and the balance stays 1000; under another mode it carries 500 and 480 and the balance
// becomes 1020.
void PostPartyEntry(const TTradeDoc& d, const QString& docNo, const THeader& h)
{
    const bool settledAtPaid = h.settle == QLatin1String("0");
    // The id limit "0" means no limit: the entry goes after everything dated up to and including
    // its own day.
    double balance = GetBalanceAsOf(h.party, L(d.partyKind), QStringLiteral("0"), h.date).toDouble();
    if (!settledAtPaid)
        balance = balance + h.due - h.paid;
    ExecSqlText(QStringLiteral("insert into jxc_ysyfk (k_ghskh,a_name,u_sn,k_fkfs,k_sfje,k_yhje,k_qcje,k_ljje,k_yfje,"
                               "k_type,k_djlx,k_djtxt,k_note,k_flag,k_rq,gl_djh) "
                               "values (?,?,?,'',?,0,0,?,?,?,?,?,?,1,?,?)"),
                {h.party, h.operatorName, h.handler, h.paid, balance, settledAtPaid ? h.paid : h.due,
                 L(d.partyKind), L(d.entryKind), L(d.entryText), h.note, h.date, docNo});
    // Carries a back-dated entry into the later balances and the party's own record; it starts on
    // the entry's day, so the new row is checked as well.
    RecalcPartyBalance(h.party, L(d.partyKind), h.date);
}

// One statement copies all lines in line order, so ledger ids follow the document's order. The
// handler is left-joined: a missing user leaves u_name empty but keeps the line. For sales, ghs_sn
// and ghs_name hold the customer.
void InsertLedgerRows(const TTradeDoc& d, const THeader& h)
{
    ExecSqlText(QStringLiteral("insert into jxc_goodslist (") + kLedgerColumns + QStringLiteral(") select ")
                    + L(d.lineValues)
                    + QStringLiteral(",?,b.gl_djh,c.%1,b.g_sn,d.g_jm,d.dw_name,d.gg_name,d.color_name,b.a_name,c.%2,"
                                     "g.%3,0,c.%4,0,d.g_pjjj,0,?,?,0,0,c.ck_sn,e.ck_name,f.u_name "
                                     "from %5 b join %6 c on c.id=? join jxc_goods d on d.g_sn=b.g_sn "
                                     "join jxc_ckxx e on e.ck_sn=c.ck_sn left join jxc_user f on f.u_sn=c.u_sn "
                                     "join %7 g on g.%2=c.%2 where b.gl_djh=c.gl_djh order by b.id")
                          .arg(L(d.date), L(d.party),
                               d.trade == TTrade::Sale || d.trade == TTrade::SalesReturn ? QStringLiteral("kh_name")
                                                                                         : QStringLiteral("ghs_name"),
                               L(d.note), L(d.lines), L(d.header), L(d.partyTable)),
                {L(d.ledgerFlag), Comm::OperatorName, TodayText(), h.id});
}

struct TPostedRow {
    qint64 id;
    QString goodsSn, warehouseSn;
    double sl, dj, cbj;
    bool gift = false; // a sale's gift line: its goods name carries the gift mark
};

// Reads the rows back from the ledger, so quantities carry their posted sign: negative for both
// kinds of return. Rows with goods code 00000000 are left out and so touch neither stock nor
// goods.
std::vector<TPostedRow> PostedRows(const QString& docNo)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select id,g_sn,ck_sn,gl_sl,gl_dj,gl_cbj,g_name from jxc_goodslist where gl_djh=? "
                                 "and g_sn<>'00000000' order by id"));
    st.Bind({docNo});
    std::vector<TPostedRow> rows;
    while (st.Step())
        rows.push_back({st.Value(0).toLongLong(), st.Text(1), st.Text(2), st.Text(3).toDouble(), st.Text(4).toDouble(),
                        st.Text(5).toDouble(), st.Text(6).endsWith(QStringLiteral("(赠品)"))});
    return rows;
}

// The stock row takes the line; a missing one is created with the line's price
// (purchases) or cost (sales) as its cost.
void UpdateStockRow(TTrade t, const TPostedRow& r)
{
    // Purchases add sl and sales subtract it, which also serves the returns. A sale of 3 gives
    // kc_sl -3 and kc_xssl +3; a sales return of 2 has sl -2 and gives kc_sl +2 and kc_xssl -2.
    const bool purchase = IsPurchase(t);
    const QString update = purchase
        ? QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,6) where g_sn=? and ck_sn=?")
        : QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)-?,6),kc_xssl=round(coalesce(kc_xssl,0)+?,6) "
                         "where g_sn=? and ck_sn=?");
    const int changed = purchase ? ExecSqlText(update, {r.sl, r.goodsSn, r.warehouseSn})
                                 : ExecSqlText(update, {r.sl, r.sl, r.goodsSn, r.warehouseSn});
    // No row changed means this warehouse has no stock row for the goods yet.
    if (changed > 0)
        return;
    // The first sale of goods without a stock row starts it below zero: selling 3 stores -3, with
    // 3 as sold.
    ExecSqlText(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) values (?,?,?,?,?)"),
                {r.goodsSn, r.warehouseSn, AsStored(purchase ? r.sl : -r.sl), purchase ? r.dj : r.cbj,
                 purchase ? 0.0 : AsStored(r.sl)});
}

// sl is signed, so a sales return raises g_kc again. The average g_pjjj is not touched, which lets
// this run before the walk.
void UpdateSoldGoods(const TPostedRow& r)
{
    ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)-?,6),g_xspl=coalesce(g_xspl,0)+1 "
                               "where g_sn=?"),
                {r.sl, r.goodsSn});
}

// A receipt also records its price and supplier as the latest ones; with several lines of one
// goods the last line's price stays. A return leaves both alone.
void UpdatePurchaseGoods(TTrade t, const TPostedRow& r, const QString& supplierSn)
{
    // Read after the stock row and the walk have been written, so it reflects this line; the
    // line's price is the fallback.
    const double avg = GoodsAverageOr(r.goodsSn, r.dj);
    if (t == TTrade::Receipt)
        ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6),g_cgpl=coalesce(g_cgpl,0)+1,"
                                   "g_scjj=?,ghs_sn=?,g_pjjj=? where g_sn=?"),
                    {r.sl, r.dj, supplierSn, avg, r.goodsSn});
    else
        ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6),g_cgpl=coalesce(g_cgpl,0)-1,g_pjjj=? "
                                   "where g_sn=?"),
                    {r.sl, avg, r.goodsSn});
}

// The customer's last price of the goods; a memory row whose price is empty counts as missing.
void RememberCustomerPrice(const TPostedRow& r, const QString& customerSn)
{
    // If this condition matches no row, the price is inserted instead.
    const QString where = QStringLiteral(" where kh_sn=? and g_sn=? and kb_dj is not null and kb_dj<>''");
    if (ExecSqlText(QStringLiteral("update jxc_khbj set kb_dj=?,kb_date=?,kb_note='最近交易价'") + where,
                    {r.dj, TodayText(), customerSn, r.goodsSn})
        > 0)
        return;
    ExecSqlText(QStringLiteral("insert into jxc_khbj (g_sn,kh_sn,kb_dj,kb_note,kb_date,a_name) "
                               "values (?,?,?,'最近交易价',?,?)"),
                {r.goodsSn, customerSn, r.dj, TodayText(), Comm::OperatorName});
}

// Today's order for one line: its stock row, the walk, the goods. A purchase
// line's goods update moves the average the next walk may open with.
void PostLine(const TTradeDoc& d, const TPostedRow& r, const THeader& h)
{
    const bool costing = IsPurchase(d.trade);
    UpdateStockRow(d.trade, r);
    if (!costing)
        UpdateSoldGoods(r);
    // From the document's date on, since a back-dated line also affects the rows after it.
    RewalkStockPair(r.goodsSn, r.warehouseSn, h.date);
    if (costing)
        UpdatePurchaseGoods(d.trade, r, h.party);
    // A return's goods update may change the average a first row starts from.
    if (d.trade == TTrade::PurchaseReturn)
        RewalkStockPair(r.goodsSn, r.warehouseSn, h.date);
    // A gift's price 0 is no price the customer was quoted.
    if (d.trade == TTrade::Sale && !r.gift)
        RememberCustomerPrice(r, h.party);
}

// The lines of one goods (all in the header's warehouse), walked once: the
// document's rows are all in the ledger before the first walk, so every walk
// after a line reads the same rows and gives the same figures, unless the
// goods' average, which the purchase lines move, reaches them.
void PostGoodsLines(const TTradeDoc& d, const std::vector<TPostedRow>& lines, const THeader& h)
{
    // Needs at least one line, as front() is read; LinesByGoods makes a group only when it has a
    // row to put in it.
    const bool costing = IsPurchase(d.trade);
    TStockPairWalk walk(lines.front().goodsSn, lines.front().warehouseSn, h.date);
    // Sales skip the test because they leave the goods' average alone. When a purchase does depend
    // on it, the walk built here is dropped unwritten and each line is walked in turn.
    if (costing && walk.DependsOnGoodsAverage()) {
        for (const TPostedRow& r : lines)
            PostLine(d, r, h);
        return;
    }
    // All stock rows are brought up to date before the walk is written, in the same order as
    // PostLine keeps for a single line.
    for (const TPostedRow& r : lines) {
        UpdateStockRow(d.trade, r);
        if (!costing)
            UpdateSoldGoods(r);
    }
    walk.Write();
    // Purchases update the goods here, after the walk. The second walk PostLine makes for a return
    // is not needed, as this branch does not depend on the average.
    for (const TPostedRow& r : lines) {
        if (costing)
            UpdatePurchaseGoods(d.trade, r, h.party);
        if (d.trade == TTrade::Sale && !r.gift)
            RememberCustomerPrice(r, h.party);
    }
}

// The document's lines by goods, in the order of each goods' first line;
// codes compare without case, as the columns do.
std::vector<std::vector<TPostedRow>> LinesByGoods(const std::vector<TPostedRow>& rows)
{
    std::vector<std::vector<TPostedRow>> groups;
    // Maps a goods code to its group's index, since the map's own sorting would lose the order of
    // the document. Lines A, B, a give the groups (A, a) and (B).
    std::map<QByteArray, size_t, TNoCaseLess> at;
    for (const TPostedRow& r : rows) {
        // The size before adding is the index the new group will get; for a known code emplace
        // changes nothing and returns the existing index.
        const auto [it, added] = at.emplace(r.goodsSn.toUtf8(), groups.size());
        if (added)
            groups.emplace_back();
        groups[it->second].push_back(r);
    }
    return groups;
}

// Both ways rely on the rows of the whole document already being in jxc_goodslist.
void PostLines(const TTradeDoc& d, const std::vector<TPostedRow>& rows, const THeader& h)
{
    if (postingWalk == TPostingWalk::PerLine) {
        for (const TPostedRow& r : rows)
            PostLine(d, r, h);
        return;
    }
    for (const std::vector<TPostedRow>& lines : LinesByGoods(rows))
        PostGoodsLines(d, lines, h);
}

// The number given is that of posted rows, so goods standing on two lines count twice.
QString LogText(TTrade t, const QString& docNo, int lines)
{
    const QString n = QString::number(lines);
    switch (t) {
    case TTrade::Receipt:
        return QStringLiteral("进货单") + docNo + QStringLiteral("通过审核，共") + n + QStringLiteral("种商品");
    case TTrade::PurchaseReturn:
        return QStringLiteral("采购退货单") + docNo + QStringLiteral("通过审核，共") + n + QStringLiteral("种商品");
    case TTrade::Sale:
        return QStringLiteral("审核销售单") + docNo + QStringLiteral("，共") + n + QStringLiteral("种商品");
    case TTrade::SalesReturn:
        return QStringLiteral("顾客退货单") + docNo + QStringLiteral("通过审核，共") + n + QStringLiteral("种商品");
    }
    return QString();
}

// Why the document cannot be posted now, read inside the write transaction so
// that a second approval of the same document finds the first one's postings.
QString PostingRefusal(const TTradeDoc& d, const QString& docNo, THeader& h)
{
    // The header comes first because the later tests use its date, warehouse and party; the caller
    // goes on to post with the same h.
    if (!ReadHeader(d, docNo, h))
        return DocumentGone(docNo);
    if (const QString closed = ClosedPeriodRefusal(h.date); !closed.isEmpty())
        return closed;
    return RefusalOf(d, docNo, h);
}

// Empty when posted, else the refusal. A refusal returns before anything is written, and Commit is
// reached only after every step, so status, ledgers, stock and log change together.
QString PostOrRefuse(const TTradeDoc& d, const QString& docNo)
{
    TTransaction tx;
    THeader h;
    const QString refusal = PostingRefusal(d, docNo, h);
    if (!refusal.isEmpty())
        return refusal;
    MarkApproved(d, h.id);
    PostPartyEntry(d, docNo, h);
    InsertLedgerRows(d, h);
    // The whole amount of a 00000000 row counts as profit, replacing the amount less cost that the
    // insert computed.
    if (d.trade == TTrade::Sale)
        ExecSqlText(QStringLiteral("update jxc_goodslist set gl_lr=gl_zje where gl_djh=? and g_sn='00000000'"), {docNo});
    // Must follow the insert, as the rows are read from the ledger and not from the document's
    // lines.
    const std::vector<TPostedRow> rows = PostedRows(docNo);
    PostLines(d, rows, h);
    WriteLog(LogText(d.trade, docNo, int(rows.size())));
    tx.Commit();
    return QString();
}

bool Post(const TTradeDoc& d, const QString& docNo)
{
    // The refusal is shown once the write lock is given back.
    const QString refusal = PostOrRefuse(d, docNo);
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    return refusal.isEmpty();
}

} // namespace

void SetPostingWalk(TPostingWalk walk) { postingWalk = walk; }

// The Approve functions show a refusal to the operator and return whether the document was posted.
bool ApprovePurchaseReceipt(const QString& docNo) { return Post(kReceipt, docNo); }
bool ApprovePurchaseReturn(const QString& docNo) { return Post(kPurchaseReturn, docNo); }
bool ApproveSales(const QString& docNo) { return Post(kSale, docNo); }
bool ApproveSalesReturn(const QString& docNo) { return Post(kSalesReturn, docNo); }
// The Post functions do the same work without a message and hand the refusal text to the caller.
QString PostPurchaseReceipt(const QString& docNo) { return PostOrRefuse(kReceipt, docNo); }
QString PostPurchaseReturn(const QString& docNo) { return PostOrRefuse(kPurchaseReturn, docNo); }
QString PostSales(const QString& docNo) { return PostOrRefuse(kSale, docNo); }
QString PostSalesReturn(const QString& docNo) { return PostOrRefuse(kSalesReturn, docNo); }
