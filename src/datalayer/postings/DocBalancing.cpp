#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/NumText.h"
#include "Postings.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "StockWalk.h"
#include "datalayer/sql/Transaction.h"
#include <vector>
#include <QChar>
#include <QLatin1Char>
#include <QLatin1String>

namespace {

// The columns of a document's lines that balancing touches.
struct TLineColumns {
    const char* table;
    const char* header;
    const char* price;
    const char* qty;
    const char* amount;
    const char* headerDue;
    const char* headerPaid;
    const char* spreadFilter; // which lines take a share besides a positive quantity
    const char* pseudoInsert; // the pseudo-goods line: columns, then the values after gl_djh,amount,a_name
    const char* rate;         // the discount rate column, or nullptr
};

const TLineColumns kPurchaseLines{"jxc_jhsp", "jxc_jhd", "jh_dj", "jh_sl", "jh_zje", "j_yfje", "j_sfje", "",
                                  "insert into jxc_jhsp (gl_djh,jh_zje,a_name,g_sn,jh_dj,jh_sl,t_ph) "
                                  "values (?,?,?,'00000000',0,0,'')",
                                  nullptr};
const TLineColumns kSalesLines{"jxc_lsxssp", "jxc_lsxsd", "ls_dj", "ls_sl", "ls_zje", "ls_yfje", "ls_sfje",
                               " and coalesce(t_zp,'')=''",
                               "insert into jxc_lsxssp (gl_djh,ls_zje,a_name,g_sn,ls_dj,ls_sl,ls_dzl,ls_zhje,t_ph,t_zp,"
                               "ls_cbj,ls_zcb) values (?,?,?,'00000000',0,0,1,0,'','',0,0)",
                               "ls_dzl"};

QString L(const char* s) { return QString::fromUtf8(s); }

void BalanceWithPseudoLine(const TLineColumns& c, const QString& docNo, double amount)
{
    if (ExecSqlText(QStringLiteral("update %1 set %2=? where gl_djh=? and g_sn='00000000'").arg(L(c.table), L(c.amount)),
                    {amount, docNo})
        > 0)
        return;
    ExecSqlText(L(c.pseudoInsert), {docNo, amount, Comm::OperatorName});
}

// A line that took a share must still add up: quantity x price x rate = amount.
// Where lines carry a rate the share goes into the rate, so the price stays the
// one the customer was quoted (and the one the price memory keeps); a line
// without a price, or a kind without rates, takes the share into its price.
QString SetSpreadPrice(const TLineColumns& c)
{
    const QString table = L(c.table), price = L(c.price), qty = L(c.qty), amount = L(c.amount);
    if (!c.rate)
        return QStringLiteral("update %1 set %2=round(%3*1.0/%4,3)").arg(table, price, amount, qty);
    return QStringLiteral("update %1 set %2=case when %3<>0 then round(%4*1.0/(%5*%3),6) else 1 end,"
                          "%3=case when %3<>0 then %3 else round(%4*1.0/%5,6) end")
        .arg(table, L(c.rate), price, amount, qty);
}

struct TShareLine {
    qint64 id;
    double amount;
    bool shared = false;
};

// Equal shares of the difference come off every line that can bear one; the
// rounding remainder of the shares goes to the last of them, so when every
// line bears its share the lines add up to exactly the amount paid.
void SpreadOverLines(const TLineColumns& c, const QString& docNo, double difference)
{
    const QString filter = QStringLiteral(" where gl_djh=? and %1>0").arg(L(c.qty)) + L(c.spreadFilter);
    std::vector<TShareLine> lines;
    {
        TStatement st(F_DataModule->ADOConn, QStringLiteral("select id,%1 from %2").arg(L(c.amount), L(c.table)) + filter
                                                 + QStringLiteral(" order by id"));
        st.Bind({docNo});
        while (st.Step())
            lines.push_back({st.Value(0).toLongLong(), st.Text(1).toDouble()});
    }
    if (lines.empty())
        return;
    const int n = int(lines.size());
    const double share = RoundTo(difference / n, Comm::PriceDecimals);
    const double remainder = AsStored(difference - share * n);
    TShareLine* last = nullptr;
    for (TShareLine& line : lines) {
        if (line.amount >= share) {
            line.amount = AsStored(line.amount - share);
            line.shared = true;
            last = &line;
        }
    }
    if (last)
        last->amount = AsStored(last->amount - remainder);
    const QString update = QStringLiteral("update %1 set %2=? where id=?").arg(L(c.table), L(c.amount));
    const QString reprice = SetSpreadPrice(c) + QStringLiteral(" where id=?");
    for (const TShareLine& line : lines) {
        if (!line.shared)
            continue;
        ExecSqlText(update, {line.amount, line.id});
        ExecSqlText(reprice, {line.id});
    }
    const double sum = AsStored(
        GetSqlValue(QStringLiteral("select sum(%1) from %2 where gl_djh=?").arg(L(c.amount), L(c.table)), {docNo})
            .toDouble());
    ExecSqlText(QStringLiteral("update %1 set %2=?,%3=? where gl_djh=?").arg(L(c.header), L(c.headerDue), L(c.headerPaid)),
                {sum, sum, docNo});
}

void Balance(const TLineColumns& c, const QString& docNo, double paid, double due)
{
    TTransaction tx;
    if (Comm::Param_cs_xsjgts == QLatin1String("1"))
        BalanceWithPseudoLine(c, docNo, AsStored(paid - due));
    else if (Comm::Param_cs_xsjgts == QLatin1String("0"))
        SpreadOverLines(c, docNo, due - paid);
    tx.Commit();
}

// The goods' price level of a customer type "1001".."1005", empty for any other type.
QString LevelPrice(const QString& typeSn, const QString& goodsSn)
{
    const QChar level = typeSn.size() == 4 ? typeSn.at(3) : QChar();
    if (level < QLatin1Char('1') || level > QLatin1Char('5'))
        return QString();
    return GetSqlValue(QStringLiteral("select g_sj") + level + QStringLiteral(" from jxc_goods where g_sn=?"), {goodsSn});
}

} // namespace

void BalancePurchaseDoc(const QString& docNo, double paid, double due) { Balance(kPurchaseLines, docNo, paid, due); }

void BalanceSalesDoc(const QString& docNo, double received, double due) { Balance(kSalesLines, docNo, received, due); }

QString GetCustomerTypeSn(const QString& customerSn)
{
    if (!IsTrueText(Comm::Param_cs_cs013))
        return QStringLiteral("1000");
    const QString typeSn =
        GetSqlValue(QStringLiteral("select kt_sn from jxc_khxx where kh_sn=? order by id limit 1"), {customerSn});
    return typeSn.isEmpty() ? QStringLiteral("1000") : typeSn;
}

QString GetCustomerPrice(const QString& customerSn, const QString& goodsSn)
{
    const QString typeSn = GetCustomerTypeSn(customerSn);
    const bool retail = typeSn == QLatin1String("1000");
    QString price;
    if (Comm::Param_cs_xsdj == QLatin1String("1") && retail)
        price = GetSqlValue(QStringLiteral("select kb_dj from jxc_khbj where kh_sn=? and g_sn=? and kb_dj is not null "
                                           "and kb_dj<>'' order by id limit 1"),
                            {customerSn, goodsSn});
    else if ((Comm::Param_cs_xsdj == QLatin1String("1") || Comm::Param_cs_xsdj == QLatin1String("0")) && !retail)
        price = LevelPrice(typeSn, goodsSn);
    if (price.isEmpty())
        price = GetSqlValue(QStringLiteral("select g_sj from jxc_goods where g_sn=?"), {goodsSn});
    if (price.isEmpty())
        price = QStringLiteral("0");
    return FloatToText(RoundTo(price.toDouble(), Comm::PriceDecimals));
}
