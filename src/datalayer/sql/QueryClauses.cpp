/*
 * Builds fragments of SQL together with the values for their '?' marks. A TSqlText carries both,
 * and Add appends them in step, so marks and values stay paired by position however many clauses
 * are chained. A filter with nothing picked gives an empty TSqlText, which can be added without a
 * test. The functions keep no state of their own; only the warehouse binding depends on the
 * operator's settings in Comm.
 */
#include "QueryClauses.h"
#include "Comm.h"
#include <QLatin1Char>
#include <QLatin1String>

TSqlText& TSqlText::Add(const QString& text, const QVariantList& values)
{
    sql += text;
    params += values;
    return *this;
}

// Takes over text and values only: a loadOrder must be set on the receiving text itself.
TSqlText& TSqlText::Add(const TSqlText& clause) { return Add(clause.sql, clause.params); }

QString RangeStartText(const QDate& from) { return from.toString(QStringLiteral("yyyy-MM-dd")); }

// With a bare date as the bound, "2024-03-31 14:05:00" would sort after "2024-03-31" and the last
// day's stamped rows would drop out.
QString RangeEndText(const QDate& to) { return to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"); }

TSqlText DateRangeClause(const QString& column, const QDate& from, const QDate& to)
{
    return {QStringLiteral(" and ") + column + QStringLiteral(">=? and ") + column + QStringLiteral("<=? "),
            {RangeStartText(from), RangeEndText(to)}};
}

QString SumsDateColumn(const QString& column, const QDate& from, const QDate& to)
{
    constexpr int kLongRangeDays = 92;
    // SQLite does not use an index for a column under a unary plus, while the value compared stays
    // the same. daysTo leaves out the start day: 1 January to 3 April 2023 is 92 and keeps the
    // plain column, 4 April gives 93 and the plus.
    return from.daysTo(to) > kLongRangeDays ? QStringLiteral("+") + column : column;
}

TSqlText SumsDateRangeClause(const QString& column, const QDate& from, const QDate& to)
{
    return DateRangeClause(SumsDateColumn(column, from, to), from, to);
}

TSqlText KeywordClause(const QStringList& columns, const QString& keyword, bool exact)
{
    if (keyword.isEmpty() || columns.isEmpty())
        return {};
    QStringList tests;
    TSqlText clause;
    for (const QString& c : columns) {
        tests << (exact ? c + QStringLiteral("=? collate nocase") : c + QStringLiteral(" like ?"));
        // One value per column, in the order of the tests, since each test has its own '?'.
        clause.params << (exact ? keyword : QStringLiteral("%") + keyword + QStringLiteral("%"));
    }
    // The brackets keep the "or" tests together; without them "and" would bind tighter and rows
    // could pass on one column alone.
    clause.sql = QStringLiteral(" and (") + tests.join(QStringLiteral(" or ")) + QStringLiteral(") ");
    return clause;
}

bool WarehouseBindingOn() { return Comm::Param_cs_cgyh == QLatin1String("1") && Comm::OperatorRoleSn != QLatin1String("100001"); }

TSqlText WarehouseBindingClause(const QString& asnColumn)
{
    if (!WarehouseBindingOn())
        return {};
    return {QStringLiteral(" and ") + asnColumn + QStringLiteral(" like ? "),
            {QString(QStringLiteral("%") + Comm::OperatorSn + QStringLiteral("%"))}};
}

TSqlText WarehouseClause(const QString& column, const QString& key)
{
    if (key.isEmpty() || key == QLatin1String("-1"))
        return {};
    return {QStringLiteral(" and ") + column + QStringLiteral("=? "), {key}};
}

TSqlText HandlerClause(const QString& column, const QString& name)
{
    if (name.isEmpty())
        return {};
    return {QStringLiteral(" and ") + column + QStringLiteral("=? "), {name}};
}

TSqlText ClassPrefixClause(const QString& column, const QString& classCode)
{
    if (classCode.isEmpty())
        return {};
    // The code "01" is bound as "01%", which matches "01" itself as well as "0102".
    return {QStringLiteral(" and ") + column + QStringLiteral(" like ? "), {QString(classCode + QStringLiteral("%"))}};
}

TSqlText ClassExactClause(const QString& column, const QString& classCode)
{
    if (classCode.isEmpty())
        return {};
    return {QStringLiteral(" and ") + column + QStringLiteral("=? "), {classCode}};
}

TCounterpartKey TCounterpartKey::Parse(const QString& key)
{
    if (key.isEmpty())
        return {};
    // "d012" gives Department with code "012"; a key without the leading "d" is kept whole as a
    // partner code.
    if (key.startsWith(QLatin1Char('d')))
        return {TKind::Department, key.mid(1)};
    return {TKind::Partner, key};
}

QString NewestPostingFirst(const QString& idColumn)
{
    // The unary plus makes the order an expression no index provides.
    return QStringLiteral(" order by +") + idColumn + QStringLiteral(" desc");
}

QString LedgerDocumentRowsFrom()
{
    // SQLite keeps the table order of a cross join, which is what makes the ledger lead. Callers'
    // clauses rely on the aliases a, b, c and d.
    return QStringLiteral(" from jxc_goodslist a cross join jxc_ckxx b cross join jxc_goods d cross join jxc_goodsclass c "
                          "where a.ck_sn=b.ck_sn and a.g_sn=d.g_sn and d.gc_sn=c.gc_sn and a.gl_djh<>''");
}

QStringList NewestPostingFirstOnceRead() { return {QStringLiteral("id desc")}; }

TSqlText KindClause(const QString& kindColumn, const QStringList& kinds)
{
    QStringList quoted;
    // Kinds go into the text itself, not into params, so they must be constants without a quote
    // mark.
    for (const QString& k : kinds)
        quoted << QLatin1Char('\'') + k + QLatin1Char('\'');
    return {QStringLiteral(" and ") + kindColumn + QStringLiteral(" in (") + quoted.join(QLatin1Char(',')) +
            QStringLiteral(") ")};
}

TSqlText CounterpartClause(const QString& kindColumn, const QString& partyColumn, const TCounterpartKey& key,
                           const QStringList& partnerKinds, const QStringList& departmentKinds)
{
    using K = TCounterpartKey::TKind;
    if (key.kind == K::None)
        return KindClause(kindColumn, partnerKinds + departmentKinds);
    // The kind test stays beside the code test because the bare code no longer tells a department
    // from a partner.
    TSqlText clause = KindClause(kindColumn, key.kind == K::Partner ? partnerKinds : departmentKinds);
    return clause.Add(QStringLiteral(" and ") + partyColumn + QStringLiteral("=? "), {key.code});
}

QString MergedPartyListSql(TPartyForm form)
{
    // The blank columns give both halves of the union the same six columns. The "d" put before
    // de_sn is what TCounterpartKey::Parse takes off again.
    if (form == TPartyForm::Suppliers)
        return QStringLiteral("select ghs_sn,ghs_name,ghs_tele,ghs_address,ghs_lxr,ghs_jm from jxc_ghsxx "
                              "where ghs_forbid=0  union select 'd'||de_sn as ghs_sn,de_name as ghs_name,'' as ghs_tele,"
                              "'' as ghs_address,'' as ghs_lxr,'' as ghs_jm from jxc_dept order by ghs_sn");
    return QStringLiteral("select kh_sn,kh_name,kh_tele,kh_address,kh_lxr,kh_jm from jxc_khxx "
                          "where kh_forbid=0  union select 'd'||de_sn as kh_sn,de_name as kh_name,'' as kh_tele,"
                          "'' as kh_address,'' as kh_lxr,'' as kh_jm from jxc_dept order by kh_sn");
}
