/*
 * Enters, changes, renumbers, saves and deletes documents whose products each bring the materials
 * of their bill along. A product goes through EnterProduct, which rounds the quantity, prices the
 * bill, costs the product, checks the figures and then writes the product and its materials
 * together. Staged products wait in the operator's basket until InsertBasket turns them into lines
 * of a draft or a pending document; SaveBilledDraft gives a draft its header. A TBilledKind
 * supplies the table and column names, so assemblies and plans share this code. Ownership or
 * pending state is checked inside the transaction that writes, and a return without Commit leaves
 * nothing written.
 */
#include "BilledDocumentBook.h"
#include "DocumentBook.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/HeldQty.h"
#include "datalayer/masterdata/GoodsBill.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/postings/StockWalk.h"
#include "datalayer/rules/Lists.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/Query.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <QLatin1Char>
#include <QStringList>
#include <functional>
#include <vector>

namespace {

// clang-format off
const TBilledKind kAssembly{
    QStringLiteral("JG"), QStringLiteral("jxc_scjgd"), QStringLiteral("jxc_scjgdlb"), QStringLiteral("jxc_scjgdpl"),
    QStringLiteral("jg_scrq"), QStringLiteral("jg_status"),
    QStringLiteral("jg_sl"), QStringLiteral("jg_cb"), QStringLiteral("jg_zcb"), QStringLiteral("jg_rgf"),
    QStringLiteral("jg_zrgf"), QStringLiteral("jg_ddh"),
    {{QStringLiteral("jg_sl"), QStringLiteral("ts_sl")}, {QStringLiteral("jg_cb"), QStringLiteral("ts_dj")},
     {QStringLiteral("jg_zcb"), QStringLiteral("ts_zje")}, {QStringLiteral("jg_bfsl"), QStringLiteral("0")},
     {QStringLiteral("pl_flag"), QStringLiteral("ghs_sn")}, {QStringLiteral("jg_ddh"), QStringLiteral("t_ddh")},
     {QStringLiteral("jg_rgf"), QStringLiteral("ts_je")}, {QStringLiteral("jg_zrgf"), QStringLiteral("ts_taxje")}},
    QStringLiteral("删除生产加工单"), TBilledCosting::AsApproved};
// A plan has no piece rate and no order number on its lines.
const TBilledKind kPlan{
    QStringLiteral("PL"), QStringLiteral("jxc_plan"), QStringLiteral("jxc_planlb"), QStringLiteral("jxc_planpl"),
    QStringLiteral("jg_rq"), QStringLiteral("jg_status"),
    QStringLiteral("jg_sl"), QStringLiteral("jg_cb"), QStringLiteral("jg_zcb"), QString(), QString(), QString(),
    {{QStringLiteral("jg_sl"), QStringLiteral("ts_sl")}, {QStringLiteral("jg_cb"), QStringLiteral("ts_dj")},
     {QStringLiteral("jg_zcb"), QStringLiteral("ts_zje")}},
    QStringLiteral("删除生产计划单"), TBilledCosting::GoodsAverage};
// clang-format on

const QString kStaging = QStringLiteral("jxc_scjgdpltmp");
// InsertBasket copies this list one to one from the staging table, and InsertMaterialLines binds
// its values in this order. A column added here needs a value there at the same position; a_seat
// stays last because seat() fills it instead of a bound value.
const QString kMaterialColumns =
    QStringLiteral("g_sn,pl_gsn,pl_sl,pl_dj,pl_cb,pl_zsl,pl_zcb,pl_note,ck_sn,a_name,a_seat");

// Numbers of one kind and day differ only in their five-digit serial.
bool SameDay(const QString& a, const QString& b)
{
    // Everything before the last five characters must agree: X00012 and X00013 match, X00013 and
    // Y00013 do not. For a text shorter than five characters left() gets a negative count and
    // returns it whole, so such texts match only when equal.
    return a.size() == b.size() && a.left(a.size() - 5) == b.left(b.size() - 5);
}

// A number counts as pending only when each header row under it has status 0.
bool StillPending(const TBilledKind& k, const QString& number)
{
    // The lowest and highest status are read in one query. Pending and approved rows under one
    // number give 0/1, and with no header the aggregates are null; neither equals 0/0, so both
    // count as not pending.
    return GetSqlValue(QStringLiteral("select min(%1)||'/'||max(%1) from %2 where gl_djh=?").arg(k.status, k.header),
                       {number})
        == QLatin1String("0/0");
}

// Products and materials are tied by number and product, so both tables must move together.
// Callers hold the transaction, otherwise a failure between the two updates would leave materials
// under the old number.
void MoveOwnBilled(const TBilledKind& k, const QString& from, const QString& to)
{
    if (from == to)
        return;
    for (const QString& table : {k.products, k.materials})
        ExecSqlText(QStringLiteral("update %1 set gl_djh=? where gl_djh=? and ").arg(table) + OwnRow(),
                    {to, from, Comm::OperatorName});
}

// The basket's products not yet on the document, with their staged materials.
void InsertBasket(const TBilledKind& k, const QString& number)
{
    // A product already on the document is left out, whoever entered it: materials are found by
    // number and product, so a second line of it would share the first one's materials.
    const QString fresh =
        QStringLiteral(" and g_sn in (select g_sn from jxc_tempspxf where %1) and g_sn not in "
                       "(select g_sn from %2 where gl_djh=?)")
            .arg(OwnRow(), k.products);
    // Materials go in before the products. Once the product lines were written, the filter above
    // would find each basket product on the document and skip its materials.
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2) select ?,%2 from %3 where %4%5 order by id")
                    .arg(k.materials, kMaterialColumns, kStaging, OwnRow(), fresh),
                {number, Comm::OperatorName, Comm::OperatorName, number});
    QStringList targets, sources;
    // A source may be a constant instead of a basket column: for assemblies jg_bfsl is filled with
    // 0. Both lists grow in step, so each source lands in its own target.
    for (const auto& [target, source] : k.staged) {
        targets << target;
        sources << source;
    }
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,g_sn,a_name,a_seat,%2) select ?,g_sn,a_name,a_seat,%3 from "
                               "jxc_tempspxf where %4 and coalesce(g_sn,'')<>'' and g_sn not in (select g_sn from %1 "
                               "where gl_djh=?) order by id")
                    .arg(k.products, targets.join(QLatin1Char(',')), sources.join(QLatin1Char(',')), OwnRow()),
                {number, Comm::OperatorName, number});
    // The basket is emptied last because both inserts select from it. Products skipped as already
    // on the document leave it too.
    ClearOperatorTemp();
}

// An empty goodsSn means that no line matched; callers test it before they write.
struct TProductLine {
    QString goodsSn;
    double unitCost = 0;
};

// The condition says which lines the caller may touch, the operator's own or those of one number,
// and the value binds its single placeholder. A null unit cost is read as 0.
TProductLine ReadProductLine(const TBilledKind& k, qint64 lineId, const QString& condition, const QVariant& value)
{
    TQuery& q = OpenSelect(QStringLiteral("select g_sn,coalesce(%1,0) from %2 where id=? and %3")
                               .arg(k.unitCost, k.products, condition),
                           {lineId, value});
    TProductLine line;
    if (!q.IsEmpty())
        line = {q.Fields(0).AsString(), q.Fields(1).AsFloat()};
    q.Close();
    return line;
}

// Rounds the quantity once, before anything is computed from it, so that material needs, costs and
// the stored line all rest on the same figure.
TBilledEntry Held(TBilledEntry e)
{
    e.qty = HeldQty(e.qty);
    return e;
}

// One material of the bill: perUnit is what one product takes, qty what the whole entry takes,
// price the cost of one unit of the material.
struct TMaterialNeed {
    QString materialSn, note, warehouseSn;
    double perUnit = 0, qty = 0, price = 0;
};
using TMaterialNeeds = std::vector<TMaterialNeed>;

// The bill's rows for the entry's quantity, in bill order, each material
// priced by the kind's costing.
TMaterialNeeds MaterialNeeds(const TBilledKind& k, const QString& productSn, const TBilledEntry& e)
{
    // PricedBillSql fills params in the order of the placeholders in its text, so they are bound
    // only after the statement has been built.
    QVariantList params;
    TStatement st(F_DataModule->ADOConn,
                  QStringLiteral("select pl_gsn,coalesce(pl_note,''),ck_sn,coalesce(pl_sl,0),coalesce(sl,0),price from ")
                      + PricedBillSql(k, productSn, e, params) + QStringLiteral(" a order by id"));
    st.Bind(params);
    TMaterialNeeds needs;
    while (st.Step())
        needs.push_back({st.Text(0), st.Text(1), st.Text(2), st.Text(3).toDouble(), st.Text(4).toDouble(),
                         st.Text(5).toDouble()});
    return needs;
}

// Unit and total cost are brought to stored precision separately, each from the price. With 2 per
// product at 1.5 and 20 needed in all, the unit cost is 3 and the total 30.
double UnitCostOf(const TMaterialNeed& n) { return AsStored(n.perUnit * n.price); }
double TotalCostOf(const TMaterialNeed& n) { return AsStored(n.qty * n.price); }

// The product line's cost by the kind's costing: what its materials cost as
// approval books them, or (plans) the unit cost it keeps, its bill's when it
// has none yet.
TAssemblyProductCost ProductCost(const TBilledKind& k, const TMaterialNeeds& needs, double qty,
                                 const double* keptUnitCost)
{
    // Materials of 2 per product at 1.5 and 1 at 4, for 10 products, give unitCosts 3 + 4 = 7 and
    // total 30 + 40 = 70. An assembly is costed from these two sums; a plan staged for the first
    // time takes 7 as its unit cost.
    double unitCosts = 0, total = 0, billUnitCost = 0;
    for (const TMaterialNeed& n : needs) {
        unitCosts += UnitCostOf(n);
        total += TotalCostOf(n);
        billUnitCost += n.perUnit * n.price;
    }
    if (k.costing == TBilledCosting::AsApproved)
        return ProductCostFromMaterials(qty, unitCosts, total);
    // A null pointer, not a cost of 0, selects the bill's cost. A plan line kept at 6.5 with a
    // quantity of 10 comes to 65, whatever its materials cost now.
    const double unitCost = keptUnitCost ? *keptUnitCost : billUnitCost;
    return {unitCost, LineAmount(qty, unitCost)};
}

// Whether every figure an entry writes fits the books: each material's total
// quantity and cost, the product's total, the wage.
bool EntryFits(const TMaterialNeeds& needs, const TBilledEntry& e, const TAssemblyProductCost& cost)
{
    // The products are tested before rounding, and the loop stops at the first material that does
    // not fit. A bill without rows passes here, leaving only the product's own figures and the
    // wage to decide.
    for (const TMaterialNeed& n : needs)
        if (!FitsBooks(n.qty) || !FitsBooks(n.qty * n.price))
            return false;
    return FitsBooks(cost.unitCost) && FitsBooks(cost.total) && FitsBooks(e.rate * e.qty);
}

void InsertMaterialLines(const QString& table, const QString& number, const QString& productSn,
                         const TMaterialNeeds& needs, bool wholeNumber)
{
    // Parameters and condition must change together: without wholeNumber the delete has one more
    // placeholder, for the operator's name. With it, the product's rows of other operators go as
    // well.
    QVariantList params{number, productSn};
    if (!wholeNumber)
        params << Comm::OperatorName;
    // The old rows go first, so entering a product again replaces its materials instead of adding
    // to them. If the bill has no rows now, the product ends up with no material lines.
    ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and g_sn=?%2")
                    .arg(table, wholeNumber ? QString() : QStringLiteral(" and ") + OwnRow()),
                params);
    const QString insert = QStringLiteral("insert into %1 (gl_djh,%2) values (?,?,?,?,?,?,?,?,?,?,?,seat())")
                               .arg(table, kMaterialColumns);
    // Inserting in bill order lets the new ids follow the bill. Rows are written in the current
    // operator's name and seat, even when they replace someone else's.
    for (const TMaterialNeed& n : needs)
        ExecSqlText(insert, {number, productSn, n.materialSn, n.perUnit, n.price, UnitCostOf(n), n.qty, TotalCostOf(n),
                             n.note, n.warehouseSn, Comm::OperatorName});
}

TColumnValues EntryColumns(const TBilledKind& k, const TBilledEntry& e, const TAssemblyProductCost& cost)
{
    // Columns a kind leaves unnamed are skipped, since an empty name would break the update
    // statement. Rate and wage hang on the one test of rate, so a kind has to name both or
    // neither.
    TColumnValues values{{k.qty, e.qty}, {k.unitCost, cost.unitCost}, {k.totalCost, cost.total}};
    if (!k.rate.isEmpty())
        values.insert(values.end(), {{k.rate, e.rate}, {k.wage, LineAmount(e.rate, e.qty)}});
    if (!k.orderNo.isEmpty())
        values.emplace_back(k.orderNo, e.orderNo.trimmed());
    return values;
}

// The row is found by id alone. Callers must have shown, in the same transaction, that the line is
// the operator's own or belongs to a pending document.
void UpdateLine(const TBilledKind& k, qint64 lineId, const TColumnValues& values)
{
    QVariantList params;
    const QString sets = Assignments(values, params);
    params << lineId;
    ExecSqlText(QStringLiteral("update %1 set %2 where id=?").arg(k.products, sets), params);
}

// What the clerk's entry sets on a product's staged row.
TColumnValues EntryColumns(const TBilledEntry& e, const TAssemblyProductCost& cost)
{
    // These are the basket columns that the kinds' staged pairs later copy into product lines. A
    // plan's pairs take just quantity, unit cost and total, so order number, rate and wage stay
    // behind.
    return {{QStringLiteral("ts_sl"), e.qty},
            {QStringLiteral("ts_dj"), cost.unitCost},
            {QStringLiteral("ts_zje"), cost.total},
            {QStringLiteral("t_ddh"), e.orderNo.trimmed()},
            {QStringLiteral("ts_je"), e.rate},
            {QStringLiteral("ts_taxje"), LineAmount(e.rate, e.qty)}};
}

// One product entered or changed: its materials costed, its line written by
// `write` with the product's cost, the materials rewritten. Empty when
// written, else the refusal.
QString EnterProduct(const TBilledKind& k, const QString& productSn, const TBilledEntry& entry,
                     const double* keptUnitCost, const std::function<void(const TBilledEntry&, const TAssemblyProductCost&)>& write,
                     const QString& table, const QString& number, bool wholeNumber)
{
    // The order matters: the range check comes before the first write, so a refusal has touched
    // nothing. The product is written through the callback because its target differs (new basket
    // row, changed basket row or document line), while the materials go the same way each time.
    const TBilledEntry e = Held(entry);
    const TMaterialNeeds needs = MaterialNeeds(k, productSn, e);
    const TAssemblyProductCost cost = ProductCost(k, needs, e.qty, keptUnitCost);
    if (!EntryFits(needs, e, cost))
        return kBilledOutOfRange;
    write(e, cost);
    InsertMaterialLines(table, number, productSn, needs, wholeNumber);
    return QString();
}
} // namespace

const TBilledKind& AssemblyBilledKind() { return kAssembly; }
const TBilledKind& PlanBilledKind() { return kPlan; }

QString PricedBillSql(const TBilledKind& k, const QString& productSn, const TBilledEntry& e, QVariantList& params)
{
    // Plans take the average kept with the goods, null read as 0, without regard to warehouse or
    // date.
    QString price = QStringLiteral("coalesce(g.g_pjjj,0)");
    if (k.costing == TBilledCosting::AsApproved) {
        // The price expression stands ahead of the bill subquery in the finished text, so its date
        // and decimals are appended first. Swapping these appends with the ones below would bind
        // the quantity where the date belongs.
        price = WalkAverageSql(QStringLiteral("b.pl_gsn"), QStringLiteral("b.ck_sn"));
        params << e.date << Comm::PriceDecimals;
    }
    params += BillNeedsParams(e.qty, productSn);
    // The inner join drops bill rows whose component is not in jxc_goods; they are neither costed
    // nor written as material lines.
    return QStringLiteral("(select b.*,") + price + QStringLiteral(" as price from ") + BillNeedsSql()
        + QStringLiteral(" b join jxc_goods g on g.g_sn=b.pl_gsn)");
}

void WriteMaterialLines(const TBilledKind& k, const QString& table, const QString& number, const QString& productSn,
                        const TBilledEntry& entry, bool wholeNumber)
{
    // Leaves the product line alone, so a caller who writes materials for a new quantity must
    // bring that line to the same quantity itself.
    InsertMaterialLines(table, number, productSn, MaterialNeeds(k, productSn, Held(entry)), wholeNumber);
}

QString BillMaterialWithoutStock(const QString& productSn)
{
    // The left join yields a null kc_sl where the warehouse named in the bill row holds no row for
    // the material. Stock of the same goods in another warehouse does not count.
    return GetSqlValue(QStringLiteral("select a.pl_gsn from jxc_plxx a join jxc_goods c on c.g_sn=a.pl_gsn left join "
                                      "jxc_kcsp b on b.ck_sn=a.ck_sn and b.g_sn=a.pl_gsn where a.g_sn=? and b.kc_sl is null "
                                      "order by a.id limit 1"),
                       {productSn});
}

QString BillShortMaterial(const QString& productSn, double qty)
{
    // A need of 10 is met by 9.999997 in stock but not by 9.99. A material without a stock row
    // drops out of the join and is not reported here; BillMaterialWithoutStock finds those.
    return GetSqlValue(QStringLiteral("select a.pl_gsn from %1 a join jxc_kcsp b on b.g_sn=a.pl_gsn and b.ck_sn=a.ck_sn "
                                      "where (b.kc_sl+0.000005)<a.sl order by a.id limit 1")
                           .arg(BillNeedsSql()),
                       BillNeedsParams(qty, productSn));
}

QString StageBilledProduct(const TBilledKind& k, const QString& productSn, const TBilledEntry& entry)
{
    TTransaction tx;
    // The null kept cost makes a plan take its bill's cost. The materials are staged without a
    // document number, which InsertBasket supplies later.
    const QString refusal = EnterProduct(
        k, productSn, entry, nullptr,
        [&](const TBilledEntry& e, const TAssemblyProductCost& cost) {
            // The ghs_sn of 1 reaches pl_flag of an assembly line through the kind's staged pairs;
            // plans do not copy it.
            TColumnValues row{{QStringLiteral("g_sn"), productSn}, {QStringLiteral("ghs_sn"), QStringLiteral("1")}};
            const TColumnValues values = EntryColumns(e, cost);
            row.insert(row.end(), values.begin(), values.end());
            StageRow(row);
        },
        kStaging, QString(), false);
    if (refusal.isEmpty())
        tx.Commit();
    return refusal;
}

QString RestageBilledProduct(const TBilledKind& k, qint64 basketRowId, const TBilledEntry& entry)
{
    TTransaction tx;
    TQuery& q = OpenSelect(QStringLiteral("select g_sn,coalesce(ts_dj,0) from jxc_tempspxf where id=? and ") + OwnRow(),
                           {basketRowId, Comm::OperatorName});
    // When the row is gone or belongs to someone else, nothing is changed and no refusal text is
    // returned.
    if (q.IsEmpty()) {
        q.Close();
        return QString();
    }
    const QString productSn = q.Fields(0).AsString();
    const double kept = q.Fields(1).AsFloat();
    q.Close();
    // The cost read from the row is handed on, so a plan keeps it while its quantity changes; an
    // assembly is costed afresh.
    const QString refusal = EnterProduct(
        k, productSn, entry, &kept,
        [&](const TBilledEntry& e, const TAssemblyProductCost& cost) { UpdateStagedRow(basketRowId, EntryColumns(e, cost)); },
        kStaging, QString(), false);
    if (refusal.isEmpty())
        tx.Commit();
    return refusal;
}

void UnstageBilledProduct(qint64 basketRowId)
{
    TTransaction tx;
    // The goods number has to be read before the row goes, because the staged materials are found
    // by it.
    const QString productSn = GetSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where id=? and ") + OwnRow(),
                                          {basketRowId, Comm::OperatorName});
    ExecSqlText(QStringLiteral("delete from jxc_tempspxf where id=? and ") + OwnRow(), {basketRowId, Comm::OperatorName});
    ExecSqlText(QStringLiteral("delete from %1 where %2 and g_sn=?").arg(kStaging, OwnRow()), {Comm::OperatorName, productSn});
    tx.Commit();
}

QString MoveBasketIntoDraft(const TBilledKind& k, const QString& number, const QString& date)
{
    TTransaction tx;
    // The number is settled first: the basket must be compared with, and written under, the number
    // that stays in force.
    const QString inForce = KeepBilledNumberOwn(k, number, date);
    InsertBasket(k, inForce);
    tx.Commit();
    return inForce;
}

bool MoveBasketIntoPending(const TBilledKind& k, const QString& number)
{
    TTransaction tx;
    // Returning here skips InsertBasket, so the basket keeps its rows for the caller to deal with.
    if (!StillPending(k, number))
        return false;
    InsertBasket(k, number);
    tx.Commit();
    return true;
}

QString ProposeBilledNumber(const TBilledKind& k, const QString& date)
{
    return FreeNumberOfDate(k.products, k.header, k.prefix, date);
}

QString KeepBilledNumberOwn(const TBilledKind& k, const QString& number, const QString& date)
{
    TTransaction tx;
    QString inForce = number;
    // A header under the number forces a new one even when the lines are the operator's own,
    // because the same login may have saved from another seat. Materials are tested too, so that
    // two operators' rows do not mix under one number.
    if (IsDocNoTakenByOthers(k.products, QStringLiteral("gl_djh"), number)
        || IsDocNoTakenByOthers(k.materials, QStringLiteral("gl_djh"), number)
        || HasRowWithValue(k.header, QStringLiteral("gl_djh"), number)) {
        inForce = ProposeBilledNumber(k, date);
        MoveOwnBilled(k, number, inForce);
    }
    tx.Commit();
    return inForce;
}

QString RedateBilledDraft(const TBilledKind& k, const QString& number, const QString& date)
{
    TTransaction tx;
    // The proposal counts the draft's own lines: on the draft's own day it keeps
    // its number unless another operator or a save took it meanwhile.
    const QString fresh = ProposeBilledNumber(k, date);
    // A draft numbered 00003 makes the proposal for its own day 00004. SameDay sees the same day
    // and keeps 00003, where taking the proposal would raise the serial on each call.
    const QString inForce = SameDay(fresh, number) ? KeepBilledNumberOwn(k, number, date) : fresh;
    // If KeepBilledNumberOwn has already moved the rows, this finds none left under the old
    // number; it does the real move when the day changes.
    MoveOwnBilled(k, number, inForce);
    tx.Commit();
    return inForce;
}

QString ChangeOwnProduct(const TBilledKind& k, qint64 lineId, const QString& number, const TBilledEntry& entry)
{
    TTransaction tx;
    // The line is found by id and owner, and the number is used only for its materials. Callers
    // must pass the number the line stands under.
    const TProductLine line = ReadProductLine(k, lineId, OwnRow(), Comm::OperatorName);
    if (line.goodsSn.isEmpty())
        return QString();
    const QString refusal = EnterProduct(
        k, line.goodsSn, entry, &line.unitCost,
        [&](const TBilledEntry& e, const TAssemblyProductCost& cost) { UpdateLine(k, lineId, EntryColumns(k, e, cost)); },
        k.materials, number, false);
    if (refusal.isEmpty())
        tx.Commit();
    return refusal;
}

QString ChangePendingProduct(const TBilledKind& k, qint64 lineId, const QString& number, const TBilledEntry& entry)
{
    TTransaction tx;
    if (!StillPending(k, number))
        return kApprovedMeanwhile;
    // The document may still be pending while this line was deleted from it, hence the second
    // test.
    const TProductLine line = ReadProductLine(k, lineId, QStringLiteral("gl_djh=?"), number);
    if (line.goodsSn.isEmpty())
        return kApprovedMeanwhile;
    const QString refusal = EnterProduct(
        k, line.goodsSn, entry, &line.unitCost,
        [&](const TBilledEntry& e, const TAssemblyProductCost& cost) {
            TColumnValues values = EntryColumns(k, e, cost);
            // The line passes to the operator who changed it, in keeping with its materials, which
            // are rewritten in that name.
            values.emplace_back(QStringLiteral("a_name"), Comm::OperatorName);
            UpdateLine(k, lineId, values);
        },
        k.materials, number, true);
    // The materials were replaced for the whole number; otherwise those of the operator who first
    // entered the product would remain beside the new ones.
    if (refusal.isEmpty())
        tx.Commit();
    return refusal;
}

void DeleteOwnProduct(const TBilledKind& k, qint64 lineId, const QString& number)
{
    TTransaction tx;
    // Read before the delete, since the goods number is the only link to the materials.
    const TProductLine line = ReadProductLine(k, lineId, OwnRow(), Comm::OperatorName);
    if (line.goodsSn.isEmpty())
        return;
    ExecSqlText(QStringLiteral("delete from %1 where id=?").arg(k.products), {lineId});
    ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and g_sn=? and %2").arg(k.materials, OwnRow()),
                {number, line.goodsSn, Comm::OperatorName});
    tx.Commit();
}

TPendingDelete DeletePendingProduct(const TBilledKind& k, qint64 lineId, const QString& number)
{
    TTransaction tx;
    if (!StillPending(k, number))
        return TPendingDelete::NotPending;
    const TProductLine line = ReadProductLine(k, lineId, QStringLiteral("gl_djh=?"), number);
    ExecSqlText(QStringLiteral("delete from %1 where id=? and gl_djh=?").arg(k.products), {lineId, number});
    ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and g_sn=?").arg(k.materials), {number, line.goodsSn});
    // Counted after the delete and over all operators' lines, so the header goes only when the
    // document is really empty.
    const bool last = !HasRowWithValue(k.products, QStringLiteral("gl_djh"), number);
    if (last)
        ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and %2=0").arg(k.header, k.status), {number});
    tx.Commit();
    return last ? TPendingDelete::DocumentDeleted : TPendingDelete::LineDeleted;
}

bool DeletePendingBilled(const TBilledKind& k, const QString& number)
{
    TTransaction tx;
    // Without this test the rows of an approved document would be deleted along with its header.
    if (!StillPending(k, number))
        return false;
    for (const QString& table : {k.products, k.materials, k.header})
        ExecSqlText(QStringLiteral("delete from %1 where gl_djh=?").arg(table), {number});
    WriteLog(k.deleteLog + number);
    tx.Commit();
    return true;
}

void DiscardOwnBilled(const TBilledKind& k, const QString& number)
{
    TTransaction tx;
    // Only the operator's own rows go; lines that others hold under the same number stay.
    for (const QString& table : {k.products, k.materials})
        ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and ").arg(table) + OwnRow(), {number, Comm::OperatorName});
    tx.Commit();
}

int OwnProductCount(const TBilledKind& k, const QString& number)
{
    return GetSqlValue(QStringLiteral("select count(*) from %1 where gl_djh=? and ").arg(k.products) + OwnRow(),
                       {number, Comm::OperatorName})
        .toInt();
}

TStockSaved SaveBilledDraft(const TBilledKind& k, const QString& number, const QString& date,
                            const TColumnValues& columns)
{
    TTransaction tx;
    // Counted under the number the lines still carry, before it may change below.
    if (OwnProductCount(k, number) == 0)
        return {QString(), QStringLiteral("单据中没有业务发生，不能保存！")};
    if (const QString closed = ClosedPeriodRefusal(date); !closed.isEmpty())
        return {QString(), closed};
    // Must come before the header is inserted: afterwards it would find that very header, take the
    // number for used and move the lines away from it.
    const QString inForce = KeepBilledNumberOwn(k, number, date);
    // Status 0 is what StillPending looks for, so from here on the document can be changed as a
    // pending one.
    TColumnValues values{{QStringLiteral("gl_djh"), inForce},
                         {QStringLiteral("a_name"), Comm::OperatorName},
                         {k.status, 0},
                         {k.date, date}};
    values.insert(values.end(), columns.begin(), columns.end());
    InsertRow(k.header, values);
    tx.Commit();
    return {inForce, QString()};
}
