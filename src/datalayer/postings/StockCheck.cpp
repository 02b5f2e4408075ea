#include "StockCheck.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QLatin1String>

namespace {

struct TShortageRule {
    const char* prefix;
    const char* lineTable;
    const char* qtyColumn;
    const char* askEnding;
    const char* refuseEnding;
};

const char* const kOutAsk = "”：出库将会出现负库存，是否继续？";
const char* const kOutRefuse = "”：不能出库！";

const TShortageRule kRules[] = {
    {"CJ", "jxc_jhsp", "jh_sl", kOutAsk, kOutRefuse},
    {"CT", "jxc_thsp", "th_sl", "”：退货将会出现负库存，是否继续？", "”：不能退货！"},
    {"XS", "jxc_lsxssp", "ls_sl", "”：销售将会出现负库存，是否继续？", "”：不能销售！"},
    {"XT", "jxc_xsthsp", "th_sl", kOutAsk, kOutRefuse},
    {"LY", "jxc_bmlysp", "ly_sl", "”：领用将会出现负库存，是否继续？", "”：不能领用！"},
    {"LT", "jxc_bmlysp", "ly_sl", kOutAsk, kOutRefuse},
    {"SC", "jxc_scrksp", "sc_sl", kOutAsk, kOutRefuse},
    {"ST", "jxc_scrksp", "sc_sl", "”：退货将会出现负库存，是否继续？", "”：不能退货！"},
    // Transfers take stock out of one warehouse: on approval the sending one,
    // on withdrawal the receiving one.
    {"DB", "jxc_dbsp", "db_sl", kOutAsk, kOutRefuse},
    // Withdrawals that take stock back out: a surplus's lines, and what a
    // count's rows moved (its lines hold the counted quantity, not the move).
    {"BY", "jxc_bysp", "by_sl", kOutAsk, kOutRefuse},
    {"PD", "jxc_goodslist", "gl_sl", kOutAsk, kOutRefuse},
};

} // namespace

namespace {

const TShortageRule* RuleOf(const QString& prefix)
{
    for (const TShortageRule& r : kRules)
        if (prefix == QLatin1String(r.prefix))
            return &r;
    return nullptr;
}

} // namespace

QString FirstShortGoods(const QString& docNo, const QString& warehouseSn, const QString& prefix, bool withoutRowCounts)
{
    const TShortageRule* r = RuleOf(prefix);
    if (!r)
        return QString();
    // Sums compare at the columns' six decimals, so 0.1+0.2 against 0.3 is not short;
    // a goods the document brings in (a count that lowered it) takes nothing out.
    return GetSqlValue(
        QStringLiteral("select s.g_sn from (select g_sn,sum(%1) as q from %2 where gl_djh=? and g_sn<>'00000000' "
                       "group by g_sn) s %3 join jxc_kcsp k on k.g_sn=s.g_sn and k.ck_sn=? "
                       "where s.q>0 and s.q>coalesce(k.kc_sl,0)+0.0000005 order by s.g_sn limit 1")
            .arg(QLatin1String(r->qtyColumn), QLatin1String(r->lineTable),
                 withoutRowCounts ? QStringLiteral("left") : QStringLiteral("inner")),
        {docNo, warehouseSn});
}

QString FirstGoodsWithoutStockRow(const QString& docNo, const QString& warehouseSn, const QString& prefix)
{
    const TShortageRule* r = RuleOf(prefix);
    if (!r)
        return QString();
    return GetSqlValue(QStringLiteral("select l.g_sn from %1 l where l.gl_djh=? and l.g_sn<>'00000000' and not exists "
                                      "(select 1 from jxc_kcsp k where k.g_sn=l.g_sn and k.ck_sn=?) order by l.id limit 1")
                           .arg(QLatin1String(r->lineTable)),
                       {docNo, warehouseSn});
}

QString CheckStockShortage(const QString& docNo, const QString& warehouseSn, const QString& prefix)
{
    const QString goodsSn = FirstShortGoods(docNo, warehouseSn, prefix);
    if (goodsSn.isEmpty())
        return QString();
    const TShortageRule* r = RuleOf(prefix);
    return QStringLiteral("该单据中至少一种商品库存不足，\r\n\r\n“") + goodsSn
        + QString::fromUtf8(IsTrueText(Comm::Param_cs_kc) ? r->askEnding : r->refuseEnding);
}

bool AcceptStockShortage(const QString& message)
{
    if (message.isEmpty())
        return true;
    if (IsTrueText(Comm::Param_cs_kc))
        return AskYesNo(message);
    ShowMsg(message);
    return false;
}
