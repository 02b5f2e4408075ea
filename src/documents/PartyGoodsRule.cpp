#include "PartyGoodsRule.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"

namespace {

const QString kPseudoGoods = QStringLiteral("00000000");

bool RuleOn(const TDocumentKind& kind) { return kind.partyGoods.on && kind.partyGoods.on(); }

// The goods the party took in approved documents of the kind returned, one
// set for the whole check: the party's headers first, through their party
// index, then their lines by number, so the check reads the party's history
// alone, however many documents of others the books hold. Its value is the party.
QString PartyTookGoods(const TDocumentKind& kind)
{
    const TDocumentKind& source = *kind.returnOf;
    return QStringLiteral("select x.g_sn from %1 y cross join %2 x where y.%3=? and y.%4=1 and x.gl_djh=y.gl_djh "
                          "and x.g_sn is not null")
        .arg(source.header, source.lines, source.party->sn, source.status);
}

QString Refusal(const TDocumentKind& kind, const QString& partySn, const QString& goodsSn)
{
    const TDocumentParty& party = *kind.party;
    const QString goodsName = GetSqlValue(QStringLiteral("select g_name from jxc_goods where g_sn=?"), {goodsSn});
    const QString partyName
        = GetSqlValue(QStringLiteral("select %1 from %2 where %3=?").arg(party.name, party.table, party.sn), {partySn});
    return kind.partyGoods.refusal.arg(goodsName.isEmpty() ? goodsSn : goodsName, partyName);
}

} // namespace

QString PartyGoodsRefusal(const TDocumentKind& kind, const QString& partySn, const QString& goodsSn)
{
    if (!RuleOn(kind))
        return QString();
    const QString goods
        = GetSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=? and g_sn<>? and g_sn not in (%1)")
                          .arg(PartyTookGoods(kind)),
                      {goodsSn, kPseudoGoods, partySn});
    return goods.isEmpty() ? QString() : Refusal(kind, partySn, goods);
}

QString DocumentGoodsRefusal(const TDocumentKind& kind, const QString& number, const QString& partySn, bool ownOnly)
{
    if (!RuleOn(kind))
        return QString();
    QString whose;
    QVariantList params{number};
    if (ownOnly) {
        whose = QStringLiteral(" and ") + OwnRow(QStringLiteral("a"));
        params << Comm::OperatorName;
    }
    params << kPseudoGoods << partySn;
    const QString goods = GetSqlValue(
        QStringLiteral("select a.g_sn from %1 a where a.gl_djh=?%2 and a.g_sn<>? and a.g_sn not in (%3) "
                       "order by a.id limit 1")
            .arg(kind.lines, whose, PartyTookGoods(kind)),
        params);
    return goods.isEmpty() ? QString() : Refusal(kind, partySn, goods);
}
