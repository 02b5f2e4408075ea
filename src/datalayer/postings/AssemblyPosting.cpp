/*
 * Approves assembly documents into the stock ledger, and records or removes scrap of approved
 * products. An approval checks the newest header and its lines, recosts materials and products,
 * marks the header, copies the lines into jxc_goodslist and then books each copied row into
 * jxc_kcsp and jxc_goods. The steps build on each other: the ledger rows copy the costs stored
 * just before, and the walks need the rows in place. Scrap adds bf rows of its own to the same
 * ledger, and removing it gives the quantities back before the pairs are walked again.
 */
#include "AssemblyPosting.h"
#include "ApprovalRefusals.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/DayText.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "ClosedPeriod.h"
#include "PlanProgress.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "StockLedger.h"
#include "StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include <QDate>
#include <map>
#include <utility>
#include <vector>

namespace {

// The stored figures keep six decimals.
constexpr double kQtyTolerance = 5e-7;

struct THeader {
    bool found = false;
    qint64 id = 0;
    int status = 0;
    QString warehouse, handler, date;
};

// Several headers can carry one number; the highest id counts. With no header the result keeps
// found false, and its other fields must not be used.
THeader NewestHeader(const QString& docNo)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select id,jg_status,ck_sn,u_sn,jg_scrq from jxc_scjgd where gl_djh=? order by id desc limit 1"));
    st.Bind({docNo});
    THeader h;
    if (st.Step())
        h = {true, st.Value(0).toLongLong(), st.Text(1).toInt(), st.Text(2), st.Text(3), st.Text(4)};
    return h;
}

QString First(const QString& sql, const QVariantList& params) { return GetSqlValue(sql, params); }

// Every row the ledger inserts join to must exist, or lines would silently
// not move.
QString MissingRow(const QString& docNo, const THeader& h)
{
    const QString doc = QStringLiteral("单据") + docNo;
    const QString notThere = QStringLiteral("”不存在，不能审核！");
    if (First(QStringLiteral("select 1 from jxc_ckxx where ck_sn=?"), {h.warehouse}).isEmpty())
        return doc + QStringLiteral("的仓库“") + h.warehouse + notThere;
    if (First(QStringLiteral("select 1 from jxc_user where u_sn=?"), {h.handler}).isEmpty())
        return doc + QStringLiteral("的经办人“") + h.handler + notThere;
    // Looks through product and material lines together, since both kinds join jxc_goods when
    // their ledger rows are inserted.
    const QString goods = First(
        QStringLiteral("select g_sn from (select id,g_sn from jxc_scjgdlb where gl_djh=? union all "
                       "select id,pl_gsn from jxc_scjgdpl where gl_djh=?) where g_sn not in (select g_sn from jxc_goods) "
                       "order by id limit 1"),
        {docNo, docNo});
    if (!goods.isEmpty())
        return doc + QStringLiteral("中的商品“") + goods + notThere;
    // Stepped directly instead of through First: a material line with an empty warehouse code
    // yields an empty text, which First's callers would read as nothing missing.
    TStatement lost(F_DataModule->ADOConn,
                    QStringLiteral("select coalesce(ck_sn,'') from jxc_scjgdpl where gl_djh=? and coalesce(ck_sn,'') not in "
                                   "(select ck_sn from jxc_ckxx) order by id limit 1"));
    lost.Bind({docNo});
    if (lost.Step())
        return doc + QStringLiteral("的配料仓库“") + lost.Text(0) + notThere;
    // A material line names its product in g_sn and itself in pl_gsn. The ledger insert joins the
    // product line through g_sn, so an orphan would give no row and its stock would not move.
    const QString orphan = First(QStringLiteral("select pl_gsn from jxc_scjgdpl h where gl_djh=? and not exists(select 1 "
                                                "from jxc_scjgdlb b where b.gl_djh=h.gl_djh and b.g_sn=h.g_sn) "
                                                "order by id limit 1"),
                                 {docNo});
    if (!orphan.isEmpty())
        return doc + QStringLiteral("中的配料“") + orphan + QStringLiteral("”没有所属的产品，不能审核！");
    return QString();
}

// A material taken from the warehouse its own product enters would leave at an
// average that product's cost still has to make.
QString ConsumesOwnProduct(const QString& docNo, const THeader& h)
{
    // The match needs both the goods and the receiving warehouse: the same goods taken from
    // another warehouse pass, because their average there does not depend on this document's
    // product cost.
    const QString material = First(QStringLiteral("select h.pl_gsn from jxc_scjgdpl h join jxc_scjgdlb b on "
                                                  "b.gl_djh=h.gl_djh and b.g_sn=h.pl_gsn where h.gl_djh=? and h.ck_sn=? "
                                                  "order by h.id limit 1"),
                                   {docNo, h.warehouse});
    if (material.isEmpty())
        return QString();
    return QStringLiteral("单据") + docNo + QStringLiteral("中的配料“") + material
        + QStringLiteral("”是本单据生产并入同一仓库的产品，不能审核！");
}

const QString kOutOfBooks = QStringLiteral("单据金额超出允许范围，不能审核！");

// A material leaves its own warehouse at the average the walk takes it out at
// on the document's date, and a product costs what its materials gave up: the
// costs written at entry (or copied from a plan) were proposals. Empty when
// every figure fits the books, else why not.
QString CostFromMaterials(const QString& docNo, const QString& date)
{
    struct TMaterial {
        qint64 id;
        QString goodsSn, warehouseSn;
        double perUnit, total;
    };
    // Collected in full before the loop below updates the table this statement reads.
    std::vector<TMaterial> materials;
    TStatement st(F_DataModule->ADOConn, QStringLiteral("select id,pl_gsn,ck_sn,coalesce(pl_sl,0),coalesce(pl_zsl,0) "
                                                        "from jxc_scjgdpl where gl_djh=? order by id"));
    st.Bind({docNo});
    while (st.Step())
        materials.push_back({st.Value(0).toLongLong(), st.Text(1), st.Text(2), st.Text(3).toDouble(), st.Text(4).toDouble()});
    st.Reset();
    for (const TMaterial& m : materials) {
        const double price = WalkAverageAt(m.goodsSn, m.warehouseSn, date);
        // Per-unit and total cost are each worked out from the price: 2 per unit and 20 in total
        // at 1.5 give 3 and 30.
        const double unitCost = AsStored(m.perUnit * price);
        const double cost = AsStored(m.total * price);
        // Lines before this one may already be updated. The refusal relies on the caller leaving
        // its transaction uncommitted, which PostAssembly does.
        if (!FitsBooks(unitCost) || !FitsBooks(cost))
            return kOutOfBooks;
        ExecSqlText(QStringLiteral("update jxc_scjgdpl set pl_dj=?,pl_cb=?,pl_zcb=? where id=?"),
                    {price, unitCost, cost, m.id});
    }
    // Must run after the material loop, as it sums the pl_cb and pl_zcb written there. The left
    // join keeps a product without materials, whose sums become 0 and whose cost is therefore 0.
    TStatement products(F_DataModule->ADOConn,
                        QStringLiteral("select b.id,coalesce(b.jg_sl,0),coalesce(sum(h.pl_cb),0),coalesce(sum(h.pl_zcb),0) "
                                       "from jxc_scjgdlb b left join jxc_scjgdpl h on h.gl_djh=b.gl_djh and h.g_sn=b.g_sn "
                                       "where b.gl_djh=? group by b.id order by b.id"));
    products.Bind({docNo});
    struct TProductCost {
        qint64 id;
        double unitCost, total;
    };
    std::vector<TProductCost> costs;
    while (products.Step()) {
        const TAssemblyProductCost cost = ProductCostFromMaterials(products.Text(1).toDouble(),
                                                                   products.Text(2).toDouble(), products.Text(3).toDouble());
        if (!FitsBooks(cost.unitCost) || !FitsBooks(cost.total))
            return kOutOfBooks;
        costs.push_back({products.Value(0).toLongLong(), cost.unitCost, cost.total});
    }
    products.Reset();
    // Written once all products have passed the range check and the reading statement is reset.
    for (const TProductCost& c : costs)
        ExecSqlText(QStringLiteral("update jxc_scjgdlb set jg_cb=?,jg_zcb=? where id=?"), {c.unitCost, c.total, c.id});
    return QString();
}

// The product rows, then the material rows, each in line order.
void InsertLedgerRows(const QString& docNo, qint64 headerId)
{
    // Both inserts share this column list, so each select must deliver its values in exactly this
    // order; a column added here needs a value in both.
    const QString common = QStringLiteral(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,gl_dzl,"
        "u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,g_xlh,t_ph,gl_kc,"
        "gl_pjjj,gl_kczje,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_note,id2) ");
    // Products enter the header's warehouse with a positive quantity. The header is joined by id
    // rather than by number, so another header with the same number cannot double the rows.
    ExecSqlText(common + QStringLiteral(
                    "select 'jg',b.gl_djh,c.jg_scrq,b.g_sn,d.g_name,d.g_jm,d.dw_name,b.jg_cb,b.jg_sl,b.jg_zcb,0,1,"
                    "e.u_name,b.a_name,c.ck_sn,f.ck_name,'','生产入库',d.gg_name,d.color_name,b.jg_sl,'',0,'','',0,"
                    "d.g_pjjj,0,?,?,0,0,c.jg_note,b.id from jxc_scjgdlb b join jxc_scjgd c on c.id=? "
                    "join jxc_goods d on d.g_sn=b.g_sn join jxc_user e on e.u_sn=c.u_sn join jxc_ckxx f on f.ck_sn=c.ck_sn "
                    "where b.gl_djh=? order by b.id"),
                {Comm::OperatorName, TodayText(), headerId, docNo});
    // Materials leave from the warehouse of their own line, not the header's. Quantity and amount
    // are negated, so 20 pieces costing 30 become gl_sl -20 and gl_zje -30, while gl_sysl keeps
    // the positive 20.
    ExecSqlText(common + QStringLiteral(
                    "select 'pl',h.gl_djh,c.jg_scrq,h.pl_gsn,d.g_name,d.g_jm,d.dw_name,h.pl_dj,-1*h.pl_zsl,-1*h.pl_zcb,0,1,"
                    "e.u_name,b.a_name,h.ck_sn,f.ck_name,'','配料消耗',d.gg_name,d.color_name,h.pl_zsl,'',0,'','',0,"
                    "d.g_pjjj,0,?,?,0,0,c.jg_note,h.id from jxc_scjgdpl h join jxc_scjgdlb b on b.gl_djh=h.gl_djh and "
                    "b.g_sn=h.g_sn join jxc_scjgd c on c.id=? join jxc_goods d on d.g_sn=h.pl_gsn "
                    "join jxc_user e on e.u_sn=c.u_sn join jxc_ckxx f on f.ck_sn=h.ck_sn where h.gl_djh=? order by h.id"),
                {Comm::OperatorName, TodayText(), headerId, docNo});
}

// A ledger row as BookRow needs it: sl carries its sign, positive for products and negative for
// materials, so one addition serves both; dj is the row's price.
struct TPosted {
    qint64 id;
    QString goodsSn, warehouseSn;
    double sl, dj;
};

// Selects by number alone, without the kind. That is enough because PostAssembly refuses a number
// that already has ledger rows, so what is found here was inserted by this approval. Id order puts
// the products before the materials.
std::vector<TPosted> PostedRows(const QString& docNo)
{
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select id,g_sn,ck_sn,coalesce(gl_sl,0),coalesce(gl_dj,0) from jxc_goodslist "
                                 "where gl_djh=? order by id"));
    st.Bind({docNo});
    std::vector<TPosted> rows;
    while (st.Step())
        rows.push_back({st.Value(0).toLongLong(), st.Text(1), st.Text(2), st.Text(3).toDouble(), st.Text(4).toDouble()});
    return rows;
}

// One posted row: the stock row (created at the row's price when missing),
// the walk, the goods' totals and average, the walk once more.
void BookRow(const TPosted& r)
{
    // The count of updated rows tells whether the stock row exists. A stock of 5 with sl -2
    // becomes 3; with no row to update, one is inserted holding the row's own quantity.
    if (ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)+?,6) where ck_sn=? and g_sn=?"),
                    {r.sl, r.warehouseSn, r.goodsSn})
        == 0)
        ExecSqlText(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) values (?,?,0,?,?)"),
                    {AsStored(r.sl), r.dj, r.goodsSn, r.warehouseSn});
    const QString rowId = QString::number(r.id);
    RecalcStockLedger(rowId, QStringLiteral("0"));
    // The average is fetched while the values are being built, so after the first walk and before
    // this update. Material rows count in g_cgpl and set g_scjj just as product rows do.
    ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)+?,6),g_cgpl=coalesce(g_cgpl,0)+1,g_scjj=?,"
                               "g_pjjj=? where g_sn=?"),
                {r.sl, r.dj, GoodsAverageOr(r.goodsSn, r.dj), r.goodsSn});
    // A negative average is replaced by the row's price before the second walk runs.
    ExecSqlText(QStringLiteral("update jxc_goods set g_pjjj=? where g_pjjj<0 and g_sn=?"), {r.dj, r.goodsSn});
    RecalcStockLedger(rowId, QStringLiteral("0"));
}

// What the scrap checks and the scrap row need of a product line. For an unknown line found stays
// false; for a line without an approved header approved is false and the price stays 0.
struct TScrapLine {
    bool found = false;
    bool approved = false;
    QString docNo, goodsSn;
    double produced = 0, scrapped = 0;
    // Scrap leaves the receiving warehouse at the product's average there on
    // the document's date, where its row is walked.
    double price = 0;
};

TScrapLine ReadScrapLine(qint64 lineId)
{
    // The join admits approved headers alone, so a null c.id means the line exists but its
    // document is not approved.
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select b.gl_djh,b.g_sn,coalesce(b.jg_sl,0),coalesce(b.jg_bfsl,0),c.id is not null,"
                                 "c.ck_sn,c.jg_scrq from jxc_scjgdlb b left join jxc_scjgd c on c.gl_djh=b.gl_djh and "
                                 "c.jg_status=1 where b.id=? limit 1"));
    st.Bind({lineId});
    TScrapLine line;
    if (st.Step())
        line = {true, st.Value(4).toInt() == 1, st.Text(0), st.Text(1), st.Text(2).toDouble(), st.Text(3).toDouble()};
    // The statement still stands on its row here, so the warehouse and date can be read from it.
    // Approved implies that a row was found.
    if (line.approved)
        line.price = WalkAverageAt(line.goodsSn, st.Text(5), st.Text(6));
    return line;
}

} // namespace

// Takes the unit cost from the rounded total, so unit cost and total agree: a total of 30 over 10
// pieces gives 3. A quantity of 0 cannot be divided by, so the sum of the unit costs stands in.
TAssemblyProductCost ProductCostFromMaterials(double qty, double materialUnitCosts, double materialTotal)
{
    const double total = AsStored(materialTotal);
    return {qty != 0 ? AsStored(total / qty) : AsStored(materialUnitCosts), total};
}

QString PostAssembly(const QString& docNo)
{
    // Opened ahead of the first read, so the checks and the writes see the same books; each
    // refusal below returns without a commit.
    TTransaction tx;
    const THeader h = NewestHeader(docNo);
    if (!h.found)
        return DocumentGone(docNo);
    // Either sign is enough: an approved newest header, or ledger rows under the number even
    // though the newest header is not marked approved.
    if (h.status == 1
        || !GetSqlValue(QStringLiteral("select 1 from jxc_goodslist where gl_djh=? limit 1"), {docNo}).isEmpty())
        return AlreadyPosted(docNo);
    if (const QString closed = ClosedPeriodRefusal(h.date); !closed.isEmpty())
        return closed;
    if (GetSqlValue(QStringLiteral("select 1 from jxc_scjgdlb where gl_djh=? limit 1"), {docNo}).isEmpty())
        return QStringLiteral("单据") + docNo + QStringLiteral("没有商品，不能审核！");
    // These checks come before any write, and the order also decides which reason the user sees
    // when several apply.
    if (const QString missing = MissingRow(docNo, h); !missing.isEmpty())
        return missing;
    if (const QString own = ConsumesOwnProduct(docNo, h); !own.isEmpty())
        return own;
    if (const QString unfit = CostFromMaterials(docNo, h.date); !unfit.isEmpty())
        return unfit;
    // Approves by id, so one header is marked even when others share the number.
    ExecSqlText(QStringLiteral("update jxc_scjgd set jg_status=1,jg_checker=?,jg_chkrq=? where id=?"),
                {Comm::OperatorName, TodayText(), h.id});
    // Removes the remaining unapproved headers of the number. It must follow the update above, or
    // the header being posted could still have status 0 and be deleted with them.
    ExecSqlText(QStringLiteral("delete from jxc_scjgd where jg_status=0 and gl_djh=?"), {docNo});
    // Each line's id2 becomes its own id, the same value the ledger rows receive as id2, which
    // ties a ledger row to its line.
    ExecSqlText(QStringLiteral("update jxc_scjgdlb set id2=id where gl_djh=?"), {docNo});
    ExecSqlText(QStringLiteral("update jxc_scjgdpl set id2=id where gl_djh=?"), {docNo});
    InsertLedgerRows(docNo, h.id);
    // The rows are in memory before the first is booked, so the updates and walks do not run under
    // an open read of the ledger.
    for (const TPosted& r : PostedRows(docNo))
        BookRow(r);
    WriteLog(QStringLiteral("增加已审核生产加工单") + docNo);
    RecalcPlanProgress(AssemblyOrderNos(docNo));
    tx.Commit();
    return QString();
}

// The message is shown after PostAssembly has returned and its transaction has ended, so no
// transaction of its own stays open while the user reads it.
bool ApproveAssembly(const QString& docNo)
{
    const QString refusal = PostAssembly(docNo);
    if (!refusal.isEmpty())
        ShowMsg(refusal);
    return refusal.isEmpty();
}

QString AssemblyScrapRefusal(qint64 lineId, double qty)
{
    // The quantity's sign is settled before the database is read; the checks that follow rely on a
    // positive quantity.
    if (qty == 0)
        return QStringLiteral("报废数量不能为0！");
    if (qty < 0)
        return QStringLiteral("报废数量不能小于0！");
    const TScrapLine line = ReadScrapLine(lineId);
    if (!line.found || !line.approved)
        return QStringLiteral("只能报废已审核单据中的产品！");
    // Earlier scrap counts as well: with 10 produced and 4 scrapped, 6 more pass and 7 are
    // refused. The tolerance lets an exact remainder through despite rounding.
    if (line.scrapped + qty > line.produced + kQtyTolerance)
        return QStringLiteral("报废数量不能大于加工数量！");
    if (!FitsBooks(qty * line.price))
        return QStringLiteral("数值超出允许范围，重新输入！");
    return QString();
}

QString RecordAssemblyScrap(qint64 lineId, double qty)
{
    TTransaction tx;
    // Asked again inside the transaction, so a refusal shown or skipped earlier by a caller does
    // not matter.
    if (const QString refusal = AssemblyScrapRefusal(lineId, qty); !refusal.isEmpty())
        return refusal;
    // The refusal check returns text alone, so the line is read again for its price, number and
    // goods.
    const TScrapLine line = ReadScrapLine(lineId);
    ExecSqlText(QStringLiteral("update jxc_scjgdlb set jg_bfsl=round(coalesce(jg_bfsl,0)+?,6) where id=?"), {qty, lineId});
    // Scrapping 2 pieces at 3 writes gl_sl -2, gl_zje -6 and gl_sysl 2. The handler and warehouse
    // are left joins, so a missing one leaves its name empty instead of losing the row.
    ExecSqlText(QStringLiteral(
                    "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,g_jm,dw_name,gl_dj,gl_sl,gl_zje,gl_lr,"
                    "u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name,gl_sysl,gl_fdmc,gl_dqkc,gl_kc,gl_pjjj,"
                    "gl_kczje,gl_checker,gl_chkrq,gl_sqsl,gl_sqje,gl_note) "
                    "select 'bf',b.gl_djh,c.jg_scrq,b.g_sn,d.g_name,d.g_jm,d.dw_name,?,-1*?,?,0,e.u_name,b.a_name,"
                    "c.ck_sn,f.ck_name,'','产品报废',d.gg_name,d.color_name,?,'',0,0,?,0,?,?,0,0,c.jg_note from jxc_scjgdlb b "
                    "join jxc_scjgd c on c.gl_djh=b.gl_djh and c.jg_status=1 join jxc_goods d on d.g_sn=b.g_sn "
                    "left join jxc_user e on e.u_sn=c.u_sn left join jxc_ckxx f on f.ck_sn=c.ck_sn where b.id=? limit 1"),
                {line.price, qty, AsStored(-qty * line.price), qty, line.price, Comm::OperatorName, TodayText(), lineId});
    // Taken directly after the insert, before another insert on the connection can change it.
    const qint64 rowId = F_DataModule->ADOConn.LastInsertId();
    // The scrap line does not carry its warehouse, so it is read back from the new row.
    const QString warehouse = GetSqlValue(QStringLiteral("select ck_sn from jxc_goodslist where id=?"), {rowId});
    ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)-?,6) where ck_sn=? and g_sn=?"),
                {qty, warehouse, line.goodsSn});
    ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)-?,6) where g_sn=?"), {qty, line.goodsSn});
    RecalcStockLedger(QString::number(rowId), QStringLiteral("0"));
    WriteLog(QStringLiteral("增加报废产品") + line.docNo + QStringLiteral("(") + line.goodsSn + QStringLiteral(")"));
    tx.Commit();
    return QString();
}

void RemoveAssemblyScrap(const QString& docNo, const QString& goodsSn)
{
    TTransaction tx;
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select ck_sn,coalesce(gl_sl,0),gl_kdrq from jxc_goodslist where gl_flag='bf' and "
                                 "gl_djh=? and g_sn=? order by id"));
    st.Bind({docNo, goodsSn});
    std::map<QString, QString> fromDate; // per warehouse, the earliest scrap
    // Kept per ledger row, because each one gives back its own quantity, while the walk needs one
    // start per warehouse.
    std::vector<std::pair<QString, double>> rows;
    while (st.Step()) {
        rows.emplace_back(st.Text(0), st.Text(1).toDouble());
        // The first access creates an empty date, which the test below fills; later rows replace
        // it when their text sorts earlier.
        QString& date = fromDate[st.Text(0)];
        if (date.isEmpty() || st.Text(2) < date)
            date = st.Text(2);
    }
    st.Reset();
    for (const auto& [warehouse, sl] : rows) {
        // Scrap rows hold negative quantities, so subtracting one gives the stock back: 8 minus -2
        // is 10.
        ExecSqlText(QStringLiteral("update jxc_kcsp set kc_sl=round(coalesce(kc_sl,0)-?,6) where ck_sn=? and g_sn=?"),
                    {sl, warehouse, goodsSn});
        ExecSqlText(QStringLiteral("update jxc_goods set g_kc=round(coalesce(g_kc,0)-?,6) where g_sn=?"), {sl, goodsSn});
    }
    WriteLog(QStringLiteral("删除报废产品") + docNo + QStringLiteral("(") + goodsSn + QStringLiteral(")"));
    ExecSqlText(QStringLiteral("update jxc_scjgdlb set jg_bfsl=0 where gl_djh=? and g_sn=?"), {docNo, goodsSn});
    ExecSqlText(QStringLiteral("delete from jxc_goodslist where gl_flag='bf' and gl_djh=? and g_sn=?"), {docNo, goodsSn});
    // Walked after the delete, so the removed scrap no longer counts, and from each warehouse's
    // earliest scrap, since later rows of the pair build on it.
    for (const auto& [warehouse, date] : fromDate)
        RewalkStockPair(goodsSn, warehouse, date);
    tx.Commit();
}
