/*
 * Collects the named values that a printed document shows outside its lines, such as company,
 * partner, warehouse, dates and totals. DocumentVariables picks a builder by document kind; the
 * builder reads the header by its number, joins in names, and stores columns under variable names
 * in a TReportValues. Trade documents share one builder driven by a TTradeHeader, and the other
 * kinds have small builders around ReadFields. Values are set in sequence and a later Set replaces
 * an earlier one, which the balance code relies on.
 */
#include "DocumentVariables.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/rules/NumberFormats.h"
#include "datalayer/postings/PartyLedger.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QLatin1Char>
#include <QLatin1String>

// Names match without regard to case. Setting a name again keeps its position and its first
// spelling and replaces just the value.
void TReportValues::Set(const QString& name, const QString& value)
{
    for (auto& [n, v] : pairs)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    pairs.emplace_back(name, value);
}

// An unknown name gives a null string, which looks the same as a value set to empty; Has tells the
// two apart.
QString TReportValues::Value(const QString& name) const
{
    for (const auto& [n, v] : pairs)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool TReportValues::Has(const QString& name) const
{
    return std::any_of(pairs.begin(), pairs.end(), [&name](const auto& p) { return p.first.compare(name, Qt::CaseInsensitive) == 0; });
}

namespace {

// Variable name ← column of the current row.
using TFieldMap = std::initializer_list<std::pair<const char*, const char*>>;

// Reads the row the query stands on, so the query must still be open.
void SetFields(TReportValues& values, TQuery& q, TFieldMap fields)
{
    for (const auto& [variable, column] : fields)
        values.Set(QLatin1String(variable), q.FieldByName(QLatin1String(column)).AsString());
}

// The first row of a query on one key, read into variables.
void ReadFields(TReportValues& values, const QString& sql, const QString& key, TFieldMap fields)
{
    TQuery& q = OpenSelect(sql, {key});
    SetFields(values, q, fields);
    q.Close();
}

void SetCompany(TReportValues& values, bool withContact = true)
{
    values.Set(QStringLiteral("comName"), Comm::CompanyName);
    values.Set(QStringLiteral("comTele"), Comm::CompanyTele);
    // Without the contact, comLxr is left unset rather than set to empty, so Has reports it as
    // missing.
    if (withContact)
        values.Set(QStringLiteral("comLxr"), Comm::CompanyContact);
    values.Set(QStringLiteral("comAddress"), Comm::CompanyAddress);
}

// The header of a document with its warehouse and handler names.
TQuery& OpenHeader(const QString& table, const QString& number)
{
    // The left joins keep the header when its warehouse or handler code has no match. The table
    // name is pasted into the SQL, so callers pass fixed names; only the number is bound. The
    // caller closes the query.
    return OpenSelect(QStringLiteral("select a.*,b.ck_name,c.u_name from ") + table +
                          QStringLiteral(" a left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=?"),
                      {number});
}

QString Negated(const QString& amount) { return FloatToText(-amount.toDouble()); }

void SetSupplier(TReportValues& values, const QString& code)
{
    ReadFields(values, QStringLiteral("select * from jxc_ghsxx where ghs_sn=?"), code,
               {{"ghsName", "ghs_name"}, {"ghsLxr", "ghs_lxr"}, {"ghsTele", "ghs_tele"}, {"ghsAddress", "ghs_address"}});
}

void SetCustomer(TReportValues& values, const QString& code)
{
    ReadFields(values, QStringLiteral("select * from jxc_khxx where kh_sn=?"), code,
               {{"khBh", "kh_sn"}, {"khName", "kh_name"}, {"khLxr", "kh_lxr"}, {"khTele", "kh_tele"}, {"khAddress", "kh_address"},
                {"khNote", "kh_note"}});
}

// khqk: the customer's balance without this document; ljqkje: with it. A
// document settled to the account is in the ledger once approved, not before.
void SetBalances(TReportValues& values, const QString& balance, const QString& status, const QString& settlement, double due, double paid)
{
    // Example with 300 due and 100 paid on the account. Pending, with a ledger balance of 500,
    // khqk is 500 and ljqkje 700. Once approved the ledger itself says 700, so ljqkje is 700 and
    // khqk is taken back to 500. With another settlement both show the ledger balance.
    const double b = balance.toDouble();
    values.Set(QStringLiteral("khqk"), balance);
    values.Set(QStringLiteral("ljqkje"), status == u"0" && settlement == u"1" ? FloatToText(b + due - paid) : balance);
    // Replaces the khqk set above, because the balance read already includes this document.
    if (status == u"1" && settlement == u"1")
        values.Set(QStringLiteral("khqk"), FloatToText(b - due + paid));
}

void SetCapitals(TReportValues& values, const QString& due, const QString& paid)
{
    // yf and sf receive the amounts in words; the figures go to xxyf and xxsf.
    values.Set(QStringLiteral("yf"), AmountToCapital(due));
    values.Set(QStringLiteral("sf"), AmountToCapital(paid));
}

// The header of a purchase receipt or return, a sale or a sales return: its
// table, the prefix of its columns and how its partner and amounts print.
struct TTradeHeader {
    const char* table;
    const char* prefix;
    // A full column name, unlike the other header columns, which are built from the prefix.
    const char* dateColumn;
    bool figures;  // the discount, due and paid amounts as figures (xxyh, xxyf, xxsf)
    bool customer; // a customer with balances; else a supplier
    bool negated;  // a sales return stores negative amounts and prints them positive
};

// Reads everything it needs from the header into locals, closes that query, and only then looks up
// the balance and the partner, which run queries of their own.
void TradeDocument(TReportValues& values, const TTradeHeader& h, const QString& number)
{
    TQuery& q = OpenHeader(QLatin1String(h.table), number);
    // Builds the column name from the prefix: "yfje" with prefix "ls" reads ls_yfje. It reads the
    // open query, so it must not be called after the Close below.
    const auto column = [&q, &h](const char* name) {
        return q.FieldByName(QLatin1String(h.prefix) + QLatin1Char('_') + QLatin1String(name)).AsString();
    };
    SetFields(values, q, {{"ckName", "ck_name"}, {"jhDate", h.dateColumn}, {"uName", "u_name"}});
    values.Set(QStringLiteral("Note"), column("note"));
    values.Set(QStringLiteral("checker"), column("checker"));
    const QString due = column("yfje");
    const QString paid = column("sfje");
    if (h.figures) {
        values.Set(QStringLiteral("xxyh"), column("yhje"));
        values.Set(QStringLiteral("xxyf"), due);
        values.Set(QStringLiteral("xxsf"), paid);
    }
    // The partner code carries no prefix in any of these tables.
    const QString party = q.FieldByName(QLatin1String(h.customer ? "kh_sn" : "ghs_sn")).AsString();
    // Only customer documents need these two, to decide how the balance relates to the document;
    // for suppliers they stay empty and unused.
    const QString status = h.customer ? column("status") : QString();
    const QString settlement = h.customer ? column("jsfs") : QString();
    q.Close();
    if (h.customer) {
        // The amounts go in with their stored sign, so a pending sales return of -120 on the
        // account with nothing paid takes a balance of 500 to 380. Negating them here as for the
        // capitals would raise the debt instead.
        SetBalances(values, GetCurrentBalance(party, QStringLiteral("kh")), status, settlement, due.toDouble(), paid.toDouble());
        SetCustomer(values, party);
    } else {
        SetSupplier(values, party);
    }
    if (h.negated)
        SetCapitals(values, Negated(due), Negated(paid));
    else
        SetCapitals(values, due, paid);
}

void Transfer(TReportValues& values, const QString& number)
{
    // The total is valued at the goods' g_sj as it stands in jxc_goods when printing, not at a
    // price kept on the transfer lines, so a reprint after a price change can show another amount.
    values.Set(QStringLiteral("yf"), AmountToCapital(GetSqlValue(
        QStringLiteral("select sum(a.db_sl*b.g_sj) as zje from jxc_dbsp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=?"), {number})));
    // jxc_ckxx is joined twice, once per warehouse, so the two ck_name columns need aliases of
    // their own to be told apart.
    ReadFields(values,
               QStringLiteral("select b.ck_name as dcck,c.ck_name as drck,d.u_name,a.* from jxc_kcdbd a"
                              " left join jxc_ckxx b on a.ck_out=b.ck_sn left join jxc_ckxx c on a.ck_in=c.ck_sn"
                              " left join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
               number, {{"jhDate", "db_dbrq"}, {"uName", "u_name"}, {"ckOut", "dcck"}, {"ckIn", "drck"}, {"Note", "db_note"}});
    SetCompany(values);
}

void StockCount(TReportValues& values, const QString& number)
{
    ReadFields(values, QStringLiteral("select * from jxc_kcpd where gl_djh=?"), number, {{"jhDate", "pd_rq"}, {"Note", "pd_note"}});
    SetCompany(values);
}

// Production receipts and returns, department issues and returns, assemblies: header with department.
void DepartmentDocument(TReportValues& values, const QString& table, const char* date, const char* note, const QString& number)
{
    // The date and note columns differ by table, so the caller names them. Company values are not
    // set here; each caller adds them, with or without the contact.
    ReadFields(values,
               QStringLiteral("select a.*,b.ck_name,c.de_name,d.u_name from ") + table +
                   QStringLiteral(" a left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_dept c on a.de_sn=c.de_sn"
                                  " left join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
               number, {{"ckName", "ck_name"}, {"uName", "u_name"}, {"jhDate", date}, {"deName", "de_name"}, {"Note", note}});
}

void LossOrSurplus(TReportValues& values, const QString& title, const QString& prefix, const QString& number)
{
    values.Set(QStringLiteral("title"), title);
    // The prefix fills every %1: "bs" gives table jxc_bsd and columns bs_bsrq and bs_note.
    // Aliasing them to rq and dnote lets one field map serve both kinds.
    ReadFields(values,
               QStringLiteral("select a.%1_%1rq as rq,a.%1_note as dnote,a.a_name,b.ck_name,c.u_name from jxc_%1d a"
                              " left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=?")
                   .arg(prefix),
               number, {{"jhDate", "rq"}, {"aName", "a_name"}, {"ckName", "ck_name"}, {"uName", "u_name"}, {"dNote", "dnote"}});
    SetCompany(values);
}

void Plan(TReportValues& values, const QString& number)
{
    SetCompany(values, false);
    ReadFields(values, QStringLiteral("select b.u_name,a.* from jxc_plan a left join jxc_user b on a.u_sn=b.u_sn where a.gl_djh=?"), number,
               {{"uName", "u_name"}, {"jhDate", "jg_rq"}, {"tJhrq", "jg_jhrq"}, {"tNote", "jg_note"}, {"tDdh", "jg_ddh"}});
    // The totals come from the plan's lines in a separate query, since joining them to the header
    // would call for grouping.
    ReadFields(values, QStringLiteral("select sum(jg_sl) as zsl,sum(jg_zcb) as zcb from jxc_planlb where gl_djh=?"), number,
               {{"zsl", "zsl"}, {"zcb", "zcb"}});
}

void Assembly(TReportValues& values, const QString& number)
{
    SetCompany(values, false);
    DepartmentDocument(values, QStringLiteral("jxc_scjgd"), "jg_scrq", "jg_note", number);
    // Adds the sum of jg_bfsl to the totals a plan prints.
    ReadFields(values, QStringLiteral("select sum(jg_sl) as zsl,sum(jg_zcb) as zcb,sum(jg_bfsl) as bfsl from jxc_scjgdlb where gl_djh=?"),
               number, {{"zsl", "zsl"}, {"zcb", "zcb"}, {"bfsl", "bfsl"}});
}

} // namespace

TReportValues CompanyVariables()
{
    TReportValues values;
    SetCompany(values);
    return values;
}

// Kinds are matched with case, so "SC", "LY" and "JG" must come in capitals. An unknown kind
// returns no values, with replacesTemplateVariables false.
TDocumentVariables DocumentVariables(const QString& number, const QString& kind)
{
    TDocumentVariables out;
    TReportValues& values = out.values;
    // These four are the kinds TradeDocument handles, and their company values are set here, once
    // for all of them; the branches for other kinds set their own.
    out.replacesTemplateVariables = kind == u"cgjh" || kind == u"cgth" || kind == u"spxs" || kind == u"xsth";
    if (out.replacesTemplateVariables)
        SetCompany(values);
    // The three flags are, in order, figures, customer and negated. Both returns use the prefix
    // "th" but read different tables, and only the sales return is negated.
    if (kind == u"cgjh")
        TradeDocument(values, {"jxc_jhd", "j", "j_jhrq", true, false, false}, number);
    else if (kind == u"cgth")
        TradeDocument(values, {"jxc_thd", "th", "th_thrq", false, false, false}, number);
    else if (kind == u"spxs")
        TradeDocument(values, {"jxc_lsxsd", "ls", "ls_xsrq", true, true, false}, number);
    else if (kind == u"xsth")
        TradeDocument(values, {"jxc_xsthd", "th", "th_xsrq", false, true, true}, number);
    else if (kind == u"kcdb")
        Transfer(values, number);
    else if (kind == u"kcpd")
        StockCount(values, number);
    else if (kind == u"SC") {
        SetCompany(values, false);
        DepartmentDocument(values, QStringLiteral("jxc_scrkd"), "sc_rq", "sc_note", number);
    } else if (kind == u"LY") {
        SetCompany(values);
        DepartmentDocument(values, QStringLiteral("jxc_bmlyd"), "ly_rq", "ly_note", number);
    } else if (kind == u"spbs")
        LossOrSurplus(values, QStringLiteral("商品报损单"), QStringLiteral("bs"), number);
    else if (kind == u"spby")
        LossOrSurplus(values, QStringLiteral("商品报溢单"), QStringLiteral("by"), number);
    else if (kind == u"plan")
        Plan(values, number);
    else if (kind == u"JG")
        Assembly(values, number);
    return out;
}
