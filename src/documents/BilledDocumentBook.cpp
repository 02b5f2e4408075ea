#include "BilledDocumentBook.h"
#include "DocumentBook.h"
#include "datalayer/sql/BookNumbers.h"
#include "datalayer/sql/Comm.h"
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
    QStringLiteral("删除生产加工单")};
// A plan has no piece rate and no order number on its lines.
const TBilledKind kPlan{
    QStringLiteral("PL"), QStringLiteral("jxc_plan"), QStringLiteral("jxc_planlb"), QStringLiteral("jxc_planpl"),
    QStringLiteral("jg_rq"), QStringLiteral("jg_status"),
    QStringLiteral("jg_sl"), QStringLiteral("jg_cb"), QStringLiteral("jg_zcb"), QString(), QString(), QString(),
    {{QStringLiteral("jg_sl"), QStringLiteral("ts_sl")}, {QStringLiteral("jg_cb"), QStringLiteral("ts_dj")},
     {QStringLiteral("jg_zcb"), QStringLiteral("ts_zje")}},
    QStringLiteral("删除生产计划单")};
// clang-format on

const QString kStaging = QStringLiteral("jxc_scjgdpltmp");
const QString kMaterialColumns =
    QStringLiteral("g_sn,pl_gsn,pl_sl,pl_dj,pl_cb,pl_zsl,pl_zcb,pl_note,ck_sn,a_name,a_seat");

bool Holds(const QString& table, const QString& number)
{
    return !GetSqlValue(QStringLiteral("select 1 from %1 where gl_djh=? limit 1").arg(table), {number}).isEmpty();
}

bool StillPending(const TBilledKind& k, const QString& number)
{
    return GetSqlValue(QStringLiteral("select min(%1)||'/'||max(%1) from %2 where gl_djh=?").arg(k.status, k.header),
                       {number})
        == QLatin1String("0/0");
}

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
    const QString fresh =
        QStringLiteral(" and g_sn in (select g_sn from jxc_tempspxf where %1) and g_sn not in "
                       "(select g_sn from %2 where gl_djh=?)")
            .arg(OwnRow(), k.products);
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2) select ?,%2 from %3 where %4%5 order by id")
                    .arg(k.materials, kMaterialColumns, kStaging, OwnRow(), fresh),
                {number, Comm::OperatorName, Comm::OperatorName, number});
    QStringList targets, sources;
    for (const auto& [target, source] : k.staged) {
        targets << target;
        sources << source;
    }
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,g_sn,a_name,a_seat,%2) select ?,g_sn,a_name,a_seat,%3 from "
                               "jxc_tempspxf where %4 and coalesce(g_sn,'')<>'' and g_sn not in (select g_sn from %1 "
                               "where gl_djh=?) order by id")
                    .arg(k.products, targets.join(QLatin1Char(',')), sources.join(QLatin1Char(',')), OwnRow()),
                {number, Comm::OperatorName, number});
    ClearOperatorTemp();
}

struct TProductLine {
    QString goodsSn;
    double unitCost = 0;
};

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

TColumnValues EntryColumns(const TBilledKind& k, const TBilledEntry& e, double unitCost)
{
    TColumnValues values{{k.qty, e.qty}, {k.totalCost, LineAmount(e.qty, unitCost)}};
    if (!k.rate.isEmpty())
        values.insert(values.end(), {{k.rate, e.rate}, {k.wage, LineAmount(e.rate, e.qty)}});
    if (!k.orderNo.isEmpty())
        values.emplace_back(k.orderNo, e.orderNo.trimmed());
    return values;
}

// Whether every figure an entry writes fits the books: each material's total
// quantity and cost at the bill's prices, the product's total at its unit
// cost, the wage.
bool EntryFits(const QString& productSn, const TBilledEntry& e, double unitCost)
{
    const double most = GetSqlValue(QStringLiteral("select max(max(abs(a.pl_sl*?)),max(abs(a.pl_sl*coalesce(b.g_pjjj,0)*?))) "
                                                   "from jxc_plxx a join jxc_goods b on b.g_sn=a.pl_gsn where a.g_sn=?"),
                                    {e.qty, e.qty, productSn})
                            .toDouble();
    return FitsBooks(most) && FitsBooks(e.qty * unitCost) && FitsBooks(e.rate * e.qty);
}

void UpdateLine(const TBilledKind& k, qint64 lineId, const TColumnValues& values)
{
    QVariantList params;
    const QString sets = Assignments(values, params);
    params << lineId;
    ExecSqlText(QStringLiteral("update %1 set %2 where id=?").arg(k.products, sets), params);
}


// What the clerk's entry sets on a product's staged row.
TColumnValues EntryColumns(const TBilledEntry& e, double cost)
{
    return {{QStringLiteral("ts_sl"), e.qty},
            {QStringLiteral("ts_zje"), LineAmount(e.qty, cost)},
            {QStringLiteral("t_ddh"), e.orderNo.trimmed()},
            {QStringLiteral("ts_je"), e.rate},
            {QStringLiteral("ts_taxje"), LineAmount(e.rate, e.qty)}};
}
} // namespace

const TBilledKind& AssemblyBilledKind() { return kAssembly; }
const TBilledKind& PlanBilledKind() { return kPlan; }

void WriteMaterialLines(const QString& table, const QString& number, const QString& productSn, double qty,
                        bool wholeNumber)
{
    QVariantList params{number, productSn};
    if (!wholeNumber)
        params << Comm::OperatorName;
    ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and g_sn=?%2")
                    .arg(table, wholeNumber ? QString() : QStringLiteral(" and ") + OwnRow()),
                params);
    ExecSqlText(QStringLiteral("insert into %1 (gl_djh,%2) select ?,a.g_sn,a.pl_gsn,a.pl_sl,coalesce(b.g_pjjj,0),"
                               "round(a.pl_sl*coalesce(b.g_pjjj,0),6),round(a.pl_sl*?,6),"
                               "round(a.pl_sl*coalesce(b.g_pjjj,0)*?,6),a.pl_note,a.ck_sn,?,seat() from jxc_plxx a "
                               "join jxc_goods b on b.g_sn=a.pl_gsn where a.g_sn=? order by a.id")
                    .arg(table, kMaterialColumns),
                {number, qty, qty, Comm::OperatorName, productSn});
}

double BillUnitCost(const QString& productSn)
{
    return GetSqlValue(QStringLiteral("select sum(b.g_pjjj*a.pl_sl) from jxc_plxx a join jxc_goods b on "
                                      "b.g_sn=a.pl_gsn where a.g_sn=?"),
                       {productSn})
        .toDouble();
}

QString BillMaterialWithoutStock(const QString& productSn)
{
    return GetSqlValue(QStringLiteral("select a.pl_gsn from jxc_plxx a join jxc_goods c on c.g_sn=a.pl_gsn left join "
                                      "jxc_kcsp b on b.ck_sn=a.ck_sn and b.g_sn=a.pl_gsn where a.g_sn=? and b.kc_sl is null "
                                      "order by a.id limit 1"),
                       {productSn});
}

QString BillShortMaterial(const QString& productSn, double qty)
{
    return GetSqlValue(QStringLiteral("select a.pl_gsn from jxc_plxx a join jxc_kcsp b on b.g_sn=a.pl_gsn and "
                                      "b.ck_sn=a.ck_sn where a.g_sn=? and (b.kc_sl+0.000005)<a.pl_sl*? order by a.id limit 1"),
                       {productSn, qty});
}

QString StageBilledProduct(const QString& productSn, const TBilledEntry& e)
{
    TTransaction tx;
    const double cost = BillUnitCost(productSn);
    if (!EntryFits(productSn, e, cost))
        return kBilledOutOfRange;
    TColumnValues row{{QStringLiteral("g_sn"), productSn},
                      {QStringLiteral("ts_dj"), cost},
                      {QStringLiteral("ghs_sn"), QStringLiteral("1")}};
    const TColumnValues entry = EntryColumns(e, cost);
    row.insert(row.end(), entry.begin(), entry.end());
    StageRow(row);
    WriteMaterialLines(kStaging, QString(), productSn, e.qty, false);
    tx.Commit();
    return QString();
}

QString RestageBilledProduct(qint64 basketRowId, const TBilledEntry& e)
{
    TTransaction tx;
    TQuery& q = OpenSelect(QStringLiteral("select g_sn,coalesce(ts_dj,0) from jxc_tempspxf where id=? and ") + OwnRow(),
                           {basketRowId, Comm::OperatorName});
    if (q.IsEmpty()) {
        q.Close();
        return QString();
    }
    const QString productSn = q.Fields(0).AsString();
    const double cost = q.Fields(1).AsFloat();
    q.Close();
    if (!EntryFits(productSn, e, cost))
        return kBilledOutOfRange;
    UpdateStagedRow(basketRowId, EntryColumns(e, cost));
    WriteMaterialLines(kStaging, QString(), productSn, e.qty, false);
    tx.Commit();
    return QString();
}

void UnstageBilledProduct(qint64 basketRowId)
{
    TTransaction tx;
    const QString productSn = GetSqlValue(QStringLiteral("select g_sn from jxc_tempspxf where id=? and ") + OwnRow(),
                                          {basketRowId, Comm::OperatorName});
    ExecSqlText(QStringLiteral("delete from jxc_tempspxf where id=? and ") + OwnRow(), {basketRowId, Comm::OperatorName});
    ExecSqlText(QStringLiteral("delete from %1 where %2 and g_sn=?").arg(kStaging, OwnRow()), {Comm::OperatorName, productSn});
    tx.Commit();
}

QString MoveBasketIntoDraft(const TBilledKind& k, const QString& number, const QString& date)
{
    TTransaction tx;
    const QString inForce = KeepBilledNumberOwn(k, number, date);
    InsertBasket(k, inForce);
    tx.Commit();
    return inForce;
}

bool MoveBasketIntoPending(const TBilledKind& k, const QString& number)
{
    TTransaction tx;
    if (!StillPending(k, number))
        return false;
    InsertBasket(k, number);
    tx.Commit();
    return true;
}

QString ProposeBilledNumber(const TBilledKind& k, const QString& date)
{
    return qMax(GetNewDocNoForDate(k.products, QStringLiteral("gl_djh"), k.prefix, date),
                GetNewDocNoForDate(k.header, QStringLiteral("gl_djh"), k.prefix, date));
}

QString KeepBilledNumberOwn(const TBilledKind& k, const QString& number, const QString& date)
{
    TTransaction tx;
    QString inForce = number;
    if (IsDocNoTaken(k.products, QStringLiteral("gl_djh"), number)
        || IsDocNoTaken(k.materials, QStringLiteral("gl_djh"), number) || Holds(k.header, number)) {
        inForce = ProposeBilledNumber(k, date);
        MoveOwnBilled(k, number, inForce);
    }
    tx.Commit();
    return inForce;
}

QString RedateBilledDraft(const TBilledKind& k, const QString& number, const QString& date)
{
    TTransaction tx;
    const QString fresh = ProposeBilledNumber(k, date);
    MoveOwnBilled(k, number, fresh);
    tx.Commit();
    return fresh;
}

QString ChangeOwnProduct(const TBilledKind& k, qint64 lineId, const QString& number, const TBilledEntry& e)
{
    TTransaction tx;
    const TProductLine line = ReadProductLine(k, lineId, OwnRow(), Comm::OperatorName);
    if (line.goodsSn.isEmpty())
        return QString();
    if (!EntryFits(line.goodsSn, e, line.unitCost))
        return kBilledOutOfRange;
    UpdateLine(k, lineId, EntryColumns(k, e, line.unitCost));
    WriteMaterialLines(k.materials, number, line.goodsSn, e.qty, false);
    tx.Commit();
    return QString();
}

QString ChangePendingProduct(const TBilledKind& k, qint64 lineId, const QString& number, const TBilledEntry& e)
{
    TTransaction tx;
    if (!StillPending(k, number))
        return kApprovedMeanwhile;
    const TProductLine line = ReadProductLine(k, lineId, QStringLiteral("gl_djh=?"), number);
    if (line.goodsSn.isEmpty())
        return kApprovedMeanwhile;
    if (!EntryFits(line.goodsSn, e, line.unitCost))
        return kBilledOutOfRange;
    TColumnValues values = EntryColumns(k, e, line.unitCost);
    values.emplace_back(QStringLiteral("a_name"), Comm::OperatorName);
    UpdateLine(k, lineId, values);
    WriteMaterialLines(k.materials, number, line.goodsSn, e.qty, true);
    tx.Commit();
    return QString();
}

void DeleteOwnProduct(const TBilledKind& k, qint64 lineId, const QString& number)
{
    TTransaction tx;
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
    const bool last = !Holds(k.products, number);
    if (last)
        ExecSqlText(QStringLiteral("delete from %1 where gl_djh=? and %2=0").arg(k.header, k.status), {number});
    tx.Commit();
    return last ? TPendingDelete::DocumentDeleted : TPendingDelete::LineDeleted;
}

bool DeletePendingBilled(const TBilledKind& k, const QString& number)
{
    TTransaction tx;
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
    if (OwnProductCount(k, number) == 0)
        return {QString(), QStringLiteral("单据中没有业务发生，不能保存！")};
    if (const QString closed = ClosedPeriodRefusal(date); !closed.isEmpty())
        return {QString(), closed};
    const QString inForce = KeepBilledNumberOwn(k, number, date);
    TColumnValues values{{QStringLiteral("gl_djh"), inForce},
                         {QStringLiteral("a_name"), Comm::OperatorName},
                         {k.status, 0},
                         {k.date, date}};
    values.insert(values.end(), columns.begin(), columns.end());
    InsertRow(k.header, values);
    tx.Commit();
    return {inForce, QString()};
}
