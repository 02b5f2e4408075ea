#include "PartyGoodsRule.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Seat.h"
#include "datalayer/sql/SqlFunctions.h"

namespace {

const QString kPseudoGoods = QStringLiteral("00000000");

bool RuleOn(const TDocumentKind& kind) { return kind.partyGoods.on && kind.partyGoods.on(); }

// The condition "the goods `goods` (an SQL expression) is the pseudo goods or
// the party took it in an approved document of the kind returned"; its values
// are the pseudo goods and the party.
QString PartyTook(const TDocumentKind& kind, const QString& goods)
{
    const TDocumentKind& source = *kind.returnOf;
    return QStringLiteral("(%5=? or exists (select 1 from %1 x,%2 y where x.gl_djh=y.gl_djh and y.%3=1 and y.%4=? "
                          "and x.g_sn=%5))")
        .arg(source.lines, source.header, source.status, source.party->sn, goods);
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
    const QString goods = GetSqlValue(QStringLiteral("select g_sn from jxc_goods where g_sn=? and not ")
                                          + PartyTook(kind, QStringLiteral("jxc_goods.g_sn")),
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
        QStringLiteral("select a.g_sn from %1 a where a.gl_djh=?%2 and not %3 order by a.id limit 1")
            .arg(kind.lines, whose, PartyTook(kind, QStringLiteral("a.g_sn"))),
        params);
    return goods.isEmpty() ? QString() : Refusal(kind, partySn, goods);
}
