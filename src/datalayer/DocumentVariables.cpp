/*
 * Gathers the named values that a report shows for one document, picked by the document's kind and
 * number. DocumentVariables sends the kind to one function, which opens the header query, copies
 * columns under the report's variable names and closes the query. Purchases and sales add the
 * other party's details and the amounts in capitals; sales and sales returns also add the
 * customer's balance. Names are unique without regard to case, so setting one again replaces its
 * value.
 */
#include "DocumentVariables.h"
#include "Comm.h"
#include "NumText.h"
#include "NumberFormats.h"
#include "PartyLedger.h"
#include "Query.h"
#include "SqlFunctions.h"

void TReportValues::Set(const QString& name, const QString& value)
{
    // A name set again keeps its first position and spelling, and just the value changes: setting
    // KHQK after khqk leaves one pair, named khqk.
    for (auto& [n, v] : pairs)
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    pairs.emplace_back(name, value);
}

// An unknown name gives an empty string, the same as a variable that was set to nothing; Has tells
// the two apart.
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

// Reads the row the query stands on, so the query must still be open. Values are taken as text.
void SetFields(TReportValues& values, TQuery& q, TFieldMap fields)
{
    for (const auto& [variable, column] : fields)
        values.Set(QLatin1String(variable), q.FieldByName(QLatin1String(column)).AsString());
}

void SetCompany(TReportValues& values, bool withContact = true)
{
    values.Set(QStringLiteral("comName"), Comm::CompanyName);
    values.Set(QStringLiteral("comTele"), Comm::CompanyTele);
    // Without the contact, comLxr is not set at all, so Has answers false for it rather than Value
    // giving a blank one.
    if (withContact)
        values.Set(QStringLiteral("comLxr"), Comm::CompanyContact);
    values.Set(QStringLiteral("comAddress"), Comm::CompanyAddress);
}

// The header of a document with its warehouse and handler names.
TQuery& OpenHeader(const QString& table, const QString& number)
{
    // The left joins keep the header even when its warehouse or handler code has no match. The
    // table name becomes part of the SQL and must be a constant of this code; the number is passed
    // as a parameter. The caller closes the query.
    return OpenSelect(QStringLiteral("select a.*,b.ck_name,c.u_name from ") + table +
                          QStringLiteral(" a left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=?"),
                      {number});
}

// The amount goes through a double; text that is not a number counts as 0.
QString Negated(const QString& amount) { return FloatToText(-amount.toDouble()); }

void SetSupplier(TReportValues& values, const QString& code)
{
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_ghsxx where ghs_sn=?"), {code});
    SetFields(values, q, {{"ghsName", "ghs_name"}, {"ghsLxr", "ghs_lxr"}, {"ghsTele", "ghs_tele"}, {"ghsAddress", "ghs_address"}});
    q.Close();
}

void SetCustomer(TReportValues& values, const QString& code)
{
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_khxx where kh_sn=?"), {code});
    // The customer's code comes from the customer's own row, not from the argument.
    SetFields(values, q, {{"khBh", "kh_sn"}, {"khName", "kh_name"}, {"khLxr", "kh_lxr"}, {"khTele", "kh_tele"},
                          {"khAddress", "kh_address"}, {"khNote", "kh_note"}});
    q.Close();
}

// khqk: the customer's balance without this document; ljqkje: with it. A
// document settled to the account is in the ledger once approved, not before.
void SetBalances(TReportValues& values, const QString& balance, const QString& status, const QString& settlement, double due, double paid)
{
    // With a balance of 500, 200 due and 50 paid on account: at status 0 the ledger lacks the
    // document, so khqk is 500 and ljqkje 650. At status 1 it is included, so khqk is 350 and
    // ljqkje 500. With another settlement or status both are 500.
    const double b = balance.toDouble();
    values.Set(QStringLiteral("khqk"), balance);
    values.Set(QStringLiteral("ljqkje"), status == u"0" && settlement == u"1" ? FloatToText(b + due - paid) : balance);
    // Replaces the khqk set above, taking the document's unpaid part back out of the balance.
    if (status == u"1" && settlement == u"1")
        values.Set(QStringLiteral("khqk"), FloatToText(b - due + paid));
}

// These are the amounts in words; the same amounts in figures, where a document has them, go under
// xxyf and xxsf.
void SetCapitals(TReportValues& values, const QString& due, const QString& paid)
{
    values.Set(QStringLiteral("yf"), AmountToCapital(due));
    values.Set(QStringLiteral("sf"), AmountToCapital(paid));
}

void PurchaseReceipt(TReportValues& values, const QString& number)
{
    TQuery& q = OpenHeader(QStringLiteral("jxc_jhd"), number);
    SetFields(values, q, {{"ckName", "ck_name"}, {"jhDate", "j_jhrq"}, {"uName", "u_name"}, {"Note", "j_note"}, {"checker", "j_checker"},
                          {"xxyh", "j_yhje"}, {"xxyf", "j_yfje"}, {"xxsf", "j_sfje"}});
    // Copied into strings while the header row is open, because they are needed after Close for
    // the supplier and the capitals.
    const QString due = q.FieldByName(QStringLiteral("j_yfje")).AsString();
    const QString paid = q.FieldByName(QStringLiteral("j_sfje")).AsString();
    const QString supplier = q.FieldByName(QStringLiteral("ghs_sn")).AsString();
    q.Close();
    SetSupplier(values, supplier);
    SetCapitals(values, due, paid);
}

void PurchaseReturn(TReportValues& values, const QString& number)
{
    TQuery& q = OpenHeader(QStringLiteral("jxc_thd"), number);
    // Unlike the receipt, a return sets no xxyh, xxyf or xxsf; its amounts appear in capitals
    // only.
    SetFields(values, q, {{"ckName", "ck_name"}, {"jhDate", "th_thrq"}, {"uName", "u_name"}, {"Note", "th_note"}, {"checker", "th_checker"}});
    const QString due = q.FieldByName(QStringLiteral("th_yfje")).AsString();
    const QString paid = q.FieldByName(QStringLiteral("th_sfje")).AsString();
    const QString supplier = q.FieldByName(QStringLiteral("ghs_sn")).AsString();
    q.Close();
    SetSupplier(values, supplier);
    SetCapitals(values, due, paid);
}

void Sale(TReportValues& values, const QString& number)
{
    TQuery& q = OpenHeader(QStringLiteral("jxc_lsxsd"), number);
    SetFields(values, q, {{"ckName", "ck_name"}, {"jhDate", "ls_xsrq"}, {"Note", "ls_note"}, {"checker", "ls_checker"}, {"uName", "u_name"},
                          {"xxyh", "ls_yhje"}, {"xxyf", "ls_yfje"}, {"xxsf", "ls_sfje"}});
    const QString customer = q.FieldByName(QStringLiteral("kh_sn")).AsString();
    const QString due = q.FieldByName(QStringLiteral("ls_yfje")).AsString();
    const QString paid = q.FieldByName(QStringLiteral("ls_sfje")).AsString();
    const QString status = q.FieldByName(QStringLiteral("ls_status")).AsString();
    const QString settlement = q.FieldByName(QStringLiteral("ls_jsfs")).AsString();
    q.Close();
    // The balance is the present one, not that of the document's date, so printing an old sale
    // again can show other figures. SetBalances corrects it for this one document alone.
    SetBalances(values, GetCurrentBalance(customer, QStringLiteral("kh")), status, settlement, due.toDouble(), paid.toDouble());
    SetCustomer(values, customer);
    SetCapitals(values, due, paid);
}

void SalesReturn(TReportValues& values, const QString& number)
{
    TQuery& q = OpenHeader(QStringLiteral("jxc_xsthd"), number);
    SetFields(values, q, {{"ckName", "ck_name"}, {"jhDate", "th_xsrq"}, {"Note", "th_note"}, {"uName", "u_name"}, {"checker", "th_checker"}});
    const QString customer = q.FieldByName(QStringLiteral("kh_sn")).AsString();
    const QString due = q.FieldByName(QStringLiteral("th_yfje")).AsString();
    const QString paid = q.FieldByName(QStringLiteral("th_sfje")).AsString();
    const QString status = q.FieldByName(QStringLiteral("th_status")).AsString();
    const QString settlement = q.FieldByName(QStringLiteral("th_jsfs")).AsString();
    q.Close();
    // The amounts enter the balance with the sign they are stored with, while the capitals below
    // take the opposite sign. A stored due of -80 thus lowers the balance by 80 and is written out
    // as 80.
    SetBalances(values, GetCurrentBalance(customer, QStringLiteral("kh")), status, settlement, due.toDouble(), paid.toDouble());
    SetCustomer(values, customer);
    SetCapitals(values, Negated(due), Negated(paid));
}

void Transfer(TReportValues& values, const QString& number)
{
    // The total is quantity times the g_sj in the goods table at the time of printing: 3 at 10 and
    // 2 at 5.5 give 41. A later change of g_sj changes it, and a line whose goods code is no
    // longer in jxc_goods is left out of the sum.
    values.Set(QStringLiteral("yf"), AmountToCapital(GetSqlValue(
        QStringLiteral("select sum(a.db_sl*b.g_sj) as zje from jxc_dbsp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=?"), {number})));
    // The warehouse table is joined twice, once for each end of the transfer, and the aliases dcck
    // and drck keep the two names apart.
    TQuery& q = OpenSelect(QStringLiteral("select b.ck_name as dcck,c.ck_name as drck,d.u_name,a.* from jxc_kcdbd a"
                                          " left join jxc_ckxx b on a.ck_out=b.ck_sn left join jxc_ckxx c on a.ck_in=c.ck_sn"
                                          " left join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
                           {number});
    SetFields(values, q, {{"jhDate", "db_dbrq"}, {"uName", "u_name"}, {"ckOut", "dcck"}, {"ckIn", "drck"}, {"Note", "db_note"}});
    q.Close();
    SetCompany(values);
}

void StockCount(TReportValues& values, const QString& number)
{
    // No joins here: a count gets its date and note, but no warehouse or handler name.
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_kcpd where gl_djh=?"), {number});
    SetFields(values, q, {{"jhDate", "pd_rq"}, {"Note", "pd_note"}});
    q.Close();
    SetCompany(values);
}

// Production receipts and returns, department issues and returns: header with department.
void DepartmentDocument(TReportValues& values, const QString& table, const char* date, const char* note, const QString& number)
{
    // The two tables served here name their date and note columns differently, so the caller
    // passes those names along with the table. Company values are left to the caller as well,
    // since the two kinds differ in them.
    TQuery& q = OpenSelect(QStringLiteral("select a.*,b.ck_name,c.de_name,d.u_name from ") + table +
                               QStringLiteral(" a left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_dept c on a.de_sn=c.de_sn"
                                              " left join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
                           {number});
    SetFields(values, q, {{"ckName", "ck_name"}, {"uName", "u_name"}, {"jhDate", date}, {"deName", "de_name"}, {"Note", note}});
    q.Close();
}

void LossOrSurplus(TReportValues& values, const QString& title, const QString& prefix, const QString& number)
{
    values.Set(QStringLiteral("title"), title);
    // The prefix builds both table and column names: bs reads bs_bsrq and bs_note from jxc_bsd, by
    // reads by_byrq and by_note from jxc_byd. The aliases rq and dnote then let one field list
    // serve both.
    TQuery& q = OpenSelect(QStringLiteral("select a.%1_%1rq as rq,a.%1_note as dnote,a.a_name,b.ck_name,c.u_name from jxc_%1d a"
                                          " left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=?")
                               .arg(prefix),
                           {number});
    SetFields(values, q, {{"jhDate", "rq"}, {"aName", "a_name"}, {"ckName", "ck_name"}, {"uName", "u_name"}, {"dNote", "dnote"}});
    q.Close();
    SetCompany(values);
}

void Plan(TReportValues& values, const QString& number)
{
    TQuery& q = OpenSelect(QStringLiteral("select b.u_name,a.* from jxc_plan a left join jxc_user b on a.u_sn=b.u_sn where a.gl_djh=?"), {number});
    SetCompany(values, false);
    SetFields(values, q, {{"uName", "u_name"}, {"jhDate", "jg_rq"}, {"tJhrq", "jg_jhrq"}, {"tNote", "jg_note"}, {"tDdh", "jg_ddh"}});
    q.Close();
    // The header holds no totals that are used here; they are summed from the plan's lines, in a
    // second query opened after the first is closed.
    TQuery& totals = OpenSelect(QStringLiteral("select sum(jg_sl) as zsl,sum(jg_zcb) as zcb from jxc_planlb where gl_djh=?"), {number});
    SetFields(values, totals, {{"zsl", "zsl"}, {"zcb", "zcb"}});
    totals.Close();
}

void Assembly(TReportValues& values, const QString& number)
{
    TQuery& q = OpenSelect(QStringLiteral("select a.*,b.ck_name,c.de_name,d.u_name from jxc_scjgd a left join jxc_ckxx b on a.ck_sn=b.ck_sn"
                                          " left join jxc_dept c on a.de_sn=c.de_sn left join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
                           {number});
    SetCompany(values, false);
    SetFields(values, q, {{"ckName", "ck_name"}, {"uName", "u_name"}, {"jhDate", "jg_scrq"}, {"deName", "de_name"}, {"Note", "jg_note"}});
    q.Close();
    // Summed from the lines as in Plan, with jg_bfsl as a third total.
    TQuery& totals = OpenSelect(
        QStringLiteral("select sum(jg_sl) as zsl,sum(jg_zcb) as zcb,sum(jg_bfsl) as bfsl from jxc_scjgdlb where gl_djh=?"), {number});
    SetFields(values, totals, {{"zsl", "zsl"}, {"zcb", "zcb"}, {"bfsl", "bfsl"}});
    totals.Close();
}

} // namespace

// Kinds are compared with their case, so SC, LY and JG must come in capitals. An unknown kind
// gives no values and a false flag, not an error.
TDocumentVariables DocumentVariables(const QString& number, const QString& kind)
{
    TDocumentVariables out;
    TReportValues& values = out.values;
    out.replacesTemplateVariables = kind == u"cgjh" || kind == u"cgth" || kind == u"spxs" || kind == u"xsth";
    // For the four purchase and sales kinds the company is set here once; the other kinds set it
    // in their own branch or function.
    if (out.replacesTemplateVariables)
        SetCompany(values);
    if (kind == u"cgjh")
        PurchaseReceipt(values, number);
    else if (kind == u"cgth")
        PurchaseReturn(values, number);
    else if (kind == u"spxs")
        Sale(values, number);
    else if (kind == u"xsth")
        SalesReturn(values, number);
    else if (kind == u"kcdb")
        Transfer(values, number);
    else if (kind == u"kcpd")
        StockCount(values, number);
    else if (kind == u"SC") {
        // SC leaves out the company's contact, whereas LY below includes it.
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
