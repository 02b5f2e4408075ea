/*
 * Posts stock documents into the ledger. Each kind of document is a TStockKind holding table and
 * column names, signs, SQL fragments and hooks, and one shared path serves them all.
 * ApproveStockDocument deals with the operator and any shortage question, while PostStockDocument
 * posts without asking. Both reach PostInTransaction, which checks the document, runs the hooks,
 * marks the header approved, writes a ledger row per line and side, and hands the rows to
 * MoveStockAndRewalk for quantities and costs. An empty string from the checks and the posting
 * means success; any text is a refusal, and the transaction must then not be committed.
 */
#include "StockPostings.h"
#include "ApprovalRefusals.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "DeptPostings.h"
#include "ClosedPeriod.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "StockCheck.h"
#include "StockCount.h"
#include "StockLedger.h"
#include "StockMoves.h"
#include "StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include <QDate>
#include <QLatin1String>
#include <map>

namespace {

// clang-format off
const TStockKind kTransfer{
    QStringLiteral("DB"), QStringLiteral("db"), QStringLiteral("jxc_kcdbd"), QStringLiteral("jxc_dbsp"),
    QStringLiteral("db_dbrq"), QStringLiteral("db_status"), QStringLiteral("db_checker"), QStringLiteral("db_chkrq"),
    QStringLiteral("db_note"), QStringLiteral("db_sl"), QStringLiteral("db_dj"),
    {{QStringLiteral("ck_in"), 1, QStringLiteral("调拨入库")}, {QStringLiteral("ck_out"), -1, QStringLiteral("调拨出库")}},
    QStringLiteral("ck_out"), false, QStringLiteral("增加已审核库存调拨单")};

// A count sets each counted goods' stock to what was counted: its row moves
// the stock by counted − book, the book refreshed inside the approval, held to
// the six decimals of the stored figures as the stock row it sets is.
const TStockKind kCount = [] {
    // The shortage warehouse is empty, so a count asks no shortage question; the log text is empty
    // because logLine below builds the whole message.
    TStockKind k{QStringLiteral("PD"), QStringLiteral("pd"), QStringLiteral("jxc_kcpd"), QStringLiteral("jxc_kcpdsp"),
                 QStringLiteral("pd_rq"), QStringLiteral("pd_status"), QStringLiteral("pd_checker"),
                 QStringLiteral("pd_chkrq"), QStringLiteral("pd_note"), QStringLiteral("pd_sl"), QStringLiteral("pd_dj"),
                 {{QStringLiteral("ck_sn"), 1, QStringLiteral("库存盘点")}}, QString(), true, QString()};
    // Counted 7 against a book of 10 gives -3, and the stock row then goes from 10 to 7. The
    // rounding keeps binary remainders of the subtraction out of the ledger.
    k.rowQty = QStringLiteral("round(b.pd_sl-b.kc_sl,6)");
    k.rowAmount = QStringLiteral("b.pd_zje");
    // The row still shows the counted figure: in the example above gl_sl is -3 while gl_sysl is 7.
    k.rowShownQty = QStringLiteral("b.pd_sl");
    // Goes into gl_pjjj in place of the goods' current g_pjjj, which InsertSideRows takes when
    // this is empty.
    k.rowCost = QStringLiteral("b.pd_dj");
    k.rowId2 = true;
    // Runs before the ledger rows are inserted, so the difference above is computed from the kc_sl
    // it leaves on the lines.
    k.prepare = PrepareCountApproval;
    k.logLine = [](const QString& docNo, int lines) -> QString {
        return QStringLiteral("库存盘点单通过") + docNo + QStringLiteral("审核，共") + QString::number(lines)
            + QStringLiteral("个商品");
    };
    return k;
}();
// A loss may leave negative stock: no shortage test.
const TStockKind kLoss = [] {
    TStockKind k{QStringLiteral("BS"), QStringLiteral("bs"), QStringLiteral("jxc_bsd"), QStringLiteral("jxc_bssp"),
                 QStringLiteral("bs_bsrq"), QStringLiteral("bs_status"), QStringLiteral("bs_checker"),
                 QStringLiteral("bs_chkrq"), QStringLiteral("bs_note"), QStringLiteral("bs_sl"), QStringLiteral("bs_dj"),
                 {{QStringLiteral("ck_sn"), -1, QStringLiteral("商品报损")}}, QString(), true,
                 QStringLiteral("增加已审核商品报损单")};
    // The line's stored amount is multiplied by the side's sign: a loss of 4 worth 20 is booked as
    // gl_sl -4 and gl_zje -20.
    k.rowAmount = QStringLiteral("b.bs_zje");
    return k;
}();
// Mirrors the loss with sign 1, so quantity and amount are booked as they stand on the line. It
// only adds stock when lines are positive, and no shortage question is asked.
const TStockKind kSurplus = [] {
    TStockKind k{QStringLiteral("BY"), QStringLiteral("by"), QStringLiteral("jxc_byd"), QStringLiteral("jxc_bysp"),
                 QStringLiteral("by_byrq"), QStringLiteral("by_status"), QStringLiteral("by_checker"),
                 QStringLiteral("by_chkrq"), QStringLiteral("by_note"), QStringLiteral("by_sl"), QStringLiteral("by_dj"),
                 {{QStringLiteral("ck_sn"), 1, QStringLiteral("商品报溢")}}, QString(), true,
                 QStringLiteral("增加已审核商品报溢单")};
    k.rowAmount = QStringLiteral("b.by_zje");
    return k;
}();
// An issue's rows carry what leaves the warehouse, a return's the negative
// of what comes back; both are made out to the department.
TStockKind DeptKind(const QString& prefix, int sign, const QString& shortage, const QString& logText,
                    QString (*bookLines)(const QString&))
{
    // The side has no counterpart text because the joined department row fills ghs_sn and ghs_name
    // instead.
    TStockKind k{prefix, prefix.toLower(), QStringLiteral("jxc_bmlyd"), QStringLiteral("jxc_bmlysp"),
                 QStringLiteral("ly_rq"), QStringLiteral("ly_status"), QStringLiteral("ly_checker"),
                 QStringLiteral("ly_chkrq"), QStringLiteral("ly_note"), QStringLiteral("ly_sl"), QStringLiteral("ly_dj"),
                 {{QStringLiteral("ck_sn"), sign, QString()}}, shortage, true, logText};
    k.rowAmount = QStringLiteral("b.ly_zje");
    k.rowId2 = true;
    k.logAfterNumber = QStringLiteral("通过审核");
    k.department = QStringLiteral("de_sn");
    k.lineNote = QStringLiteral("t_ph");
    // The ledger sign is opposite to the stock movement here, so MoveStockAndRewalk negates it. An
    // issue of 5 is booked as 5 and moves stock by -5; a return of 5 is booked as -5 and moves it
    // by +5.
    k.rowsTakeOut = true;
    // Called after the other checks and before the header is marked; it can still refuse the
    // document, and the caller then drops whatever it wrote.
    k.bookLines = bookLines;
    return k;
}
// Only the issue names a shortage warehouse, since it is the one of the two that takes goods out.
const TStockKind kDeptIssue = DeptKind(QStringLiteral("LY"), 1, QStringLiteral("ck_sn"), QStringLiteral("部门领用单"),
                                       PrepareIssueLines);
const TStockKind kDeptReturn = DeptKind(QStringLiteral("LT"), -1, QString(), QStringLiteral("部门退回单"),
                                        BookReturnedQuantities);
// Production receipts put finished goods in, returns take them back out;
// both are made out to the producing department and cost the goods anew.
TStockKind ProductionKind(const QString& prefix, int sign, const QString& shortage, const QString& logText)
{
    // Unlike the department kinds, the ledger sign is the stock movement itself: a receipt of 5
    // books and moves +5, a return -5.
    TStockKind k{prefix, prefix.toLower(), QStringLiteral("jxc_scrkd"), QStringLiteral("jxc_scrksp"),
                 QStringLiteral("sc_rq"), QStringLiteral("sc_status"), QStringLiteral("sc_checker"),
                 QStringLiteral("sc_chkrq"), QStringLiteral("sc_note"), QStringLiteral("sc_sl"), QStringLiteral("sc_dj"),
                 {{QStringLiteral("ck_sn"), sign, QString()}}, shortage, true, logText};
    k.rowAmount = QStringLiteral("b.sc_zje");
    k.logAfterNumber = QStringLiteral("通过审核");
    k.department = QStringLiteral("de_sn");
    k.lineNote = QStringLiteral("t_ph");
    // Added to the goods' g_cgpl once per ledger row, so a return row takes back the 1 that a
    // receipt row added.
    k.goodsCountPerRow = sign;
    // Only a receipt overwrites g_scjj with its row's price; a return leaves the last one
    // standing.
    k.lastCost = sign > 0;
    // Has UpdateGoodsAverages run after the walks, which also gives g_pjjj a value when the goods
    // ends with no stock.
    k.goodsAverage = true;
    return k;
}
const TStockKind kProductionReceipt = ProductionKind(QStringLiteral("SC"), 1, QString(), QStringLiteral("生产入库单"));
const TStockKind kProductionReturn = ProductionKind(QStringLiteral("ST"), -1, QStringLiteral("ck_sn"), QStringLiteral("次品返工单"));
// clang-format on

const TStockKind* const kStockKinds[] = {&kTransfer,  &kCount,      &kLoss,
                                         &kSurplus,   &kDeptIssue,  &kDeptReturn,
                                         &kProductionReceipt, &kProductionReturn};

// What the posting needs from a header row. found stays false when the number has no header;
// department and shortageWarehouse are empty for kinds that name no such column.
struct THeader {
    bool found = false;
    qint64 id = 0;
    int status = 0;
    QString date, handler, department;
    std::vector<QString> warehouses; // one per side
    QString shortageWarehouse;
};

// The newest header row of the number, as the approval reads it.
THeader ReadNewestHeader(const TStockKind& k, const QString& docNo)
{
    // A kind without a department selects '' in its place, so the columns keep their positions:
    // five fixed ones, then one per side, then the shortage warehouse. For a transfer these are
    // ck_in at 5, ck_out at 6 and ck_out again at 7.
    QString columns = QStringLiteral("id,%1,%2,u_sn,%3")
                          .arg(k.status, k.date, k.department.isEmpty() ? QStringLiteral("''") : k.department);
    for (const TStockSide& s : k.sides)
        columns += QLatin1Char(',') + s.warehouse;
    columns += QLatin1Char(',') + (k.shortageWarehouse.isEmpty() ? QStringLiteral("''") : k.shortageWarehouse);
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select %1 from %2 where gl_djh=? order by id desc limit 1").arg(columns, k.header));
    st.Bind({docNo});
    THeader h;
    if (!st.Step())
        return h;
    h.found = true;
    h.id = st.Value(0).toLongLong();
    h.status = st.Text(1).toInt();
    h.date = st.Text(2);
    h.handler = st.Text(3);
    h.department = st.Text(4);
    int col = 5;
    for (size_t i = 0; i < k.sides.size(); ++i)
        h.warehouses.push_back(st.Text(col++));
    h.shortageWarehouse = st.Text(col);
    return h;
}

// Selects the constant 1, so an empty result can only mean that no line was found.
bool HasLines(const TStockKind& k, const QString& docNo)
{
    return !GetSqlValue(QStringLiteral("select 1 from %1 where gl_djh=? limit 1").arg(k.lines), {docNo}).isEmpty();
}

// Every master row the ledger rows join to must exist: a missing one would
// drop lines and approve a document that moves nothing.
QString MissingMasterRow(const TStockKind& k, const QString& docNo, const THeader& h)
{
    const QString doc = QStringLiteral("单据") + docNo;
    // One entry per side, so a transfer has both its receiving and its issuing warehouse checked.
    for (const QString& w : h.warehouses)
        if (GetSqlValue(QStringLiteral("select 1 from jxc_ckxx where ck_sn=?"), {w}).isEmpty())
            return doc + QStringLiteral("的仓库“") + w + QStringLiteral("”不存在，不能审核！");
    if (GetSqlValue(QStringLiteral("select 1 from jxc_user where u_sn=?"), {h.handler}).isEmpty())
        return doc + QStringLiteral("的经办人“") + h.handler + QStringLiteral("”不存在，不能审核！");
    if (!k.department.isEmpty()
        && GetSqlValue(QStringLiteral("select 1 from jxc_dept where de_sn=?"), {h.department}).isEmpty())
        return doc + QStringLiteral("的部门“") + h.department + QStringLiteral("”不存在，不能审核！");
    // The left join keeps lines whose goods is gone, with d.id null; the first of them in line
    // order is named in the refusal.
    TStatement missing(F_DataModule->ADOConn,
                       QStringLiteral("select b.g_sn from %1 b left join jxc_goods d on d.g_sn=b.g_sn "
                                      "where b.gl_djh=? and d.id is null order by b.id limit 1")
                           .arg(k.lines));
    missing.Bind({docNo});
    if (missing.Step())
        return doc + QStringLiteral("中的商品“") + missing.Text(0) + QStringLiteral("”不存在，不能审核！");
    return QString();
}

// The parameters of InsertSideRows in the order its SQL takes them.
QVariantList SideParams(const TStockKind& k, const TStockSide& side, qint64 headerId)
{
    // The sign is bound twice, for quantity and for amount. The counterpart is bound for ghs_name,
    // which is why department kinds, whose name comes from the join, use a list without it.
    return {k.flag, side.sign, side.sign, side.counterpart, Comm::OperatorName, TodayText(), headerId};
}

QString Or(const QString& expression, const QString& otherwise) { return expression.isEmpty() ? otherwise : expression; }

// Copies the document's lines into the ledger for one side, with names taken from the master
// tables. A transfer calls it twice, so a line of 3 at 2.5 gives a row of 3 and 7.5 for ck_in and
// one of -3 and -7.5 for ck_out. The running figures are inserted as 0 and left to the re-walk.
void InsertSideRows(const TStockKind& k, const TStockSide& side, const QString& docNo, qint64 headerId)
{
    const QString qty = QStringLiteral("b.") + k.qty;
    const QString price = QStringLiteral("b.") + k.price;
    const bool toDepartment = !k.department.isEmpty();
    // The first arg call fills %1 to %9 and the second %10 to %14, so a new placeholder must keep
    // that split. Bound values follow the order of the question marks in the finished text,
    // including those inside the fragments. Joining the header by id, not by number, keeps a
    // second header of the same number from doubling the rows.
    ExecSqlText(
        QStringLiteral(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gg_name,color_name,gl_dj,gl_sl,"
            "gl_zje,gl_lr,gl_dzl,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,gl_kczje,"
            "gl_sqsl,gl_sqje,gl_pjjj,gl_checker,gl_chkrq,gl_note,id2,t_ph) "
            "select ?,b.gl_djh,c.%1,b.g_sn,d.g_name,d.g_jm,d.dw_name,d.gg_name,d.color_name,%2,%3,"
            "%4,0,1,e.u_name,b.a_name,f.ck_sn,f.ck_name,%12,%5,'',0,0,0,0,0,%6,?,?,c.%7,%8,%13 "
            "from %9 b join %10 c on c.id=? join jxc_goods d on d.g_sn=b.g_sn join jxc_user e on e.u_sn=c.u_sn "
            "join jxc_ckxx f on f.ck_sn=c.%11%14 where b.gl_djh=c.gl_djh order by b.id")
            .arg(k.date, price, QStringLiteral("?*") + Or(k.rowQty, qty),
                 k.rowAmount.isEmpty() ? QStringLiteral("round(?*%1*%2,6)").arg(price, qty)
                                       : QStringLiteral("?*") + k.rowAmount,
                 Or(k.rowShownQty, qty),
                 Or(k.rowCost, QStringLiteral("d.g_pjjj")), k.note, k.rowId2 ? QStringLiteral("b.id2") : QStringLiteral("null"),
                 k.lines)
            .arg(k.header, side.warehouse, toDepartment ? QStringLiteral("g.de_sn,g.de_name") : QStringLiteral("'',?"),
                 k.lineNote.isEmpty() ? QStringLiteral("null") : QStringLiteral("b.") + k.lineNote,
                 toDepartment ? QStringLiteral(" join jxc_dept g on g.de_sn=c.") + k.department : QString()),
        toDepartment ? QVariantList{k.flag, side.sign, side.sign, Comm::OperatorName, TodayText(), headerId}
                     : SideParams(k, side, headerId));
}

// Reads back the rows just inserted, in id order and with their ledger sign. Selecting by number
// alone is enough because the posting refuses a number that already has ledger rows.
std::vector<TPostedRow> PostedRows(const QString& docNo)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select g_sn,ck_sn,gl_sl,gl_dj from jxc_goodslist where gl_djh=? order by id"));
    st.Bind({docNo});
    std::vector<TPostedRow> rows;
    while (st.Step())
        rows.push_back({st.Text(0), st.Text(1), st.Text(2).toDouble(), st.Text(3).toDouble()});
    return rows;
}

// Once every warehouse is walked: the goods' average over all of them, or
// its last row's price when they hold nothing (never below 0).
void UpdateGoodsAverages(const std::vector<TPostedRow>& rows)
{
    // Rows come in ledger order, so a later row overwrites an earlier one: prices 4 and then 5 for
    // one goods leave 5.
    std::map<QString, double> lastPrice;
    for (const TPostedRow& r : rows)
        lastPrice[r.goodsSn] = r.dj;
    for (const auto& [goodsSn, price] : lastPrice) {
        const double avg = GoodsAverageOr(goodsSn, price);
        ExecSqlText(QStringLiteral("update jxc_goods set g_pjjj=? where g_sn=?"), {avg < 0 ? price : avg, goodsSn});
    }
}

// How one pass of the approval ended: committed, given up with a refusal, or to be repeated
// because the shortage changed.
enum class TStep { Posted, Stopped, AskAgain };

// The shortage text serves as the question and as the value compared later. Kinds without a
// shortage warehouse give an empty text both times, so they never ask again.
QString ShortageOf(const TStockKind& k, const QString& docNo, const THeader& h)
{
    return k.shortageWarehouse.isEmpty() ? QString() : CheckStockShortage(docNo, h.shortageWarehouse, k.prefix);
}

} // namespace

// Matches the prefix exactly, case included, and returns null for an unknown one. The pointer
// refers to a constant of this file and must not be deleted.
const TStockKind* FindStockKind(const QString& prefix)
{
    for (const TStockKind* k : kStockKinds)
        if (k->prefix == prefix)
            return k;
    return nullptr;
}

const TStockKind& TransferKind() { return kTransfer; }
const TStockKind& StockCountKind() { return kCount; }
const TStockKind& LossKind() { return kLoss; }
const TStockKind& SurplusKind() { return kSurplus; }
const TStockKind& DeptIssueKind() { return kDeptIssue; }
const TStockKind& DeptReturnKind() { return kDeptReturn; }
const TStockKind& ProductionReceiptKind() { return kProductionReceipt; }
const TStockKind& ProductionReturnKind() { return kProductionReturn; }

namespace {

// PostStockDocument's work inside the caller's transaction, which must not be
// committed after a refusal: a savepoint of its own would copy every page the
// posting changes aside, for nothing when the caller rolls back anyway.
QString PostInTransaction(const TStockKind& k, const QString& docNo)
{
    const THeader h = ReadNewestHeader(k, docNo);
    if (!h.found)
        return DocumentGone(docNo);
    // Ledger rows under the number refuse the posting even if the header is still unapproved;
    // otherwise the lines would be booked twice.
    if (h.status == 1
        || !GetSqlValue(QStringLiteral("select 1 from jxc_goodslist where gl_djh=? limit 1"), {docNo}).isEmpty())
        return AlreadyPosted(docNo);
    if (const QString closed = ClosedPeriodRefusal(h.date); !closed.isEmpty())
        return closed;
    if (!HasLines(k, docNo))
        return QStringLiteral("单据") + docNo + QStringLiteral("没有商品，不能审核！");
    if (const QString missing = MissingMasterRow(k, docNo, h); !missing.isEmpty())
        return missing;
    // The hooks come after the plain checks and before any ledger row, because they may change the
    // lines that InsertSideRows reads.
    if (k.prepare)
        if (const QString refusal = k.prepare(docNo, h.date); !refusal.isEmpty())
            return refusal;
    if (k.bookLines)
        if (const QString refusal = k.bookLines(docNo); !refusal.isEmpty())
            return refusal;
    // Marks the row by id, so only the newest header becomes approved when several share the
    // number.
    ExecSqlText(QStringLiteral("update %1 set %2=1,%3=?,%4=? where id=?").arg(k.header, k.status, k.checker, k.checkDate),
                {Comm::OperatorName, TodayText(), h.id});
    // Removes the remaining unapproved headers of the number. It must follow the update: before
    // it, the header being posted would still have status 0 and be deleted too.
    ExecSqlText(QStringLiteral("delete from %1 where %2=0 and gl_djh=?").arg(k.header, k.status), {docNo});
    for (const TStockSide& side : k.sides)
        InsertSideRows(k, side, docNo, h.id);
    // Read only after all sides are inserted, since the re-walk expects the whole document to be
    // in the ledger.
    const std::vector<TPostedRow> rows = PostedRows(docNo);
    MoveStockAndRewalk(k, rows, h.date);
    // Needs the stock quantities and costs the walks have just written, so it cannot come earlier.
    if (k.goodsAverage)
        UpdateGoodsAverages(rows);
    // Each line gave one row per side: a transfer of 3 lines has 6 rows and 2 sides, and logs 3.
    const int lines = int(rows.size() / k.sides.size());
    WriteLog(k.logLine ? k.logLine(docNo, lines)
                       : k.logText + docNo + k.logAfterNumber + QStringLiteral("，共") + QString::number(lines)
                             + QStringLiteral("种商品"));
    return QString();
}

} // namespace

// Posts without asking about shortages and returns the refusal for the caller to show. Without the
// commit the transaction is rolled back when tx goes out of scope, which undoes anything the hooks
// wrote.
QString PostStockDocument(const TStockKind& k, const QString& docNo)
{
    TTransaction tx;
    const QString refusal = PostInTransaction(k, docNo);
    if (refusal.isEmpty())
        tx.Commit();
    return refusal;
}

// Returns true only when the document was posted and committed. Each turn of the loop reads the
// header afresh, asks about the shortage if there is one, then posts; it repeats only when the
// shortage has changed since the answer.
bool ApproveStockDocument(const TStockKind& k, const QString& docNo)
{
    for (;;) {
        const THeader before = ReadNewestHeader(k, docNo);
        // Deleted by another operator since it was chosen: the operator is told.
        if (!before.found) {
            ShowMsg(DocumentGone(docNo));
            return false;
        }
        // Approved meanwhile by another operator: nothing is written, and the operator is told.
        if (before.status == 1) {
            ShowMsg(AlreadyPosted(docNo));
            return false;
        }
        // A refusal comes before any question about the stock; with no
        // question to ask, the transaction's own test refuses alone.
        if (!k.shortageWarehouse.isEmpty())
            if (const QString missing = MissingMasterRow(k, docNo, before); !missing.isEmpty()) {
                ShowMsg(missing);
                return false;
            }
        const QString asked = ShortageOf(k, docNo, before);
        if (!AcceptStockShortage(asked))
            return false;
        QString refusal;
        TStep step = TStep::Stopped;
        {
            // The question was asked with no transaction open; inside it the
            // stock is read again and must give the answered question.
            TTransaction tx;
            const THeader now = ReadNewestHeader(k, docNo);
            // A header that has vanished or been approved meanwhile skips the comparison and goes
            // to PostInTransaction, which refuses it with the right message. Otherwise a shortage
            // text that differs in any way, even to none, leads back to the question.
            if (now.found && now.status == 0 && ShortageOf(k, docNo, now) != asked)
                step = TStep::AskAgain;
            else {
                refusal = PostInTransaction(k, docNo);
                step = refusal.isEmpty() ? TStep::Posted : TStep::Stopped;
            }
            if (step == TStep::Posted)
                tx.Commit();
        }
        // Shown after the block has ended the transaction, so the database is not held while the
        // operator reads the message.
        if (!refusal.isEmpty())
            ShowMsg(refusal);
        if (step != TStep::AskAgain)
            return step == TStep::Posted;
    }
}
