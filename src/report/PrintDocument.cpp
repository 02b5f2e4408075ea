#include "PrintDocument.h"
#include "Report.h"
#include "datalayer/Comm.h"
#include "datalayer/NumText.h"
#include "datalayer/NumberFormats.h"
#include "datalayer/PartyLedger.h"
#include "datalayer/Query.h"
#include "datalayer/SqlFunctions.h"

namespace {

// Variable name ← column of the current row.
using TFieldMap = std::initializer_list<std::pair<const char*, const char*>>;

void SetFields(TReport& report, TQuery& q, TFieldMap fields)
{
    for (const auto& [variable, column] : fields)
        report.SetVariable(QLatin1String(variable), q.FieldByName(QLatin1String(column)).AsString());
}

void SetCompany(TReport& report, bool withContact = true)
{
    report.SetVariable(QStringLiteral("comName"), Comm::CompanyName);
    report.SetVariable(QStringLiteral("comTele"), Comm::CompanyTele);
    if (withContact)
        report.SetVariable(QStringLiteral("comLxr"), Comm::CompanyContact);
    report.SetVariable(QStringLiteral("comAddress"), Comm::CompanyAddress);
}

// The header of a document with its warehouse and handler names.
TQuery& OpenHeader(const QString& table, const QString& number)
{
    return OpenSelect(QStringLiteral("select a.*,b.ck_name,c.u_name from ") + table +
                          QStringLiteral(" a left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=?"),
                      {number});
}

QString Negated(const QString& amount) { return FloatToText(-amount.toDouble()); }

void SetSupplier(TReport& report, const QString& code)
{
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_ghsxx where ghs_sn=?"), {code});
    SetFields(report, q, {{"ghsName", "ghs_name"}, {"ghsLxr", "ghs_lxr"}, {"ghsTele", "ghs_tele"}, {"ghsAddress", "ghs_address"}});
    q.Close();
}

void SetCustomer(TReport& report, const QString& code)
{
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_khxx where kh_sn=?"), {code});
    SetFields(report, q, {{"khBh", "kh_sn"}, {"khName", "kh_name"}, {"khLxr", "kh_lxr"}, {"khTele", "kh_tele"},
                          {"khAddress", "kh_address"}, {"khNote", "kh_note"}});
    q.Close();
}

// khqk: the customer's balance without this document; ljqkje: with it. A
// document settled to the account is in the ledger once approved, not before.
void SetBalances(TReport& report, const QString& balance, const QString& status, const QString& settlement, double due, double paid)
{
    const double b = balance.toDouble();
    report.SetVariable(QStringLiteral("khqk"), balance);
    report.SetVariable(QStringLiteral("ljqkje"), status == u"0" && settlement == u"1" ? FloatToText(b + due - paid) : balance);
    if (status == u"1" && settlement == u"1")
        report.SetVariable(QStringLiteral("khqk"), FloatToText(b - due + paid));
}

void SetCapitals(TReport& report, const QString& due, const QString& paid)
{
    report.SetVariable(QStringLiteral("yf"), AmountToCapital(due));
    report.SetVariable(QStringLiteral("sf"), AmountToCapital(paid));
}

void PurchaseReceipt(TReport& report, const QString& number)
{
    TQuery& q = OpenHeader(QStringLiteral("jxc_jhd"), number);
    SetFields(report, q, {{"ckName", "ck_name"}, {"jhDate", "j_jhrq"}, {"uName", "u_name"}, {"Note", "j_note"}, {"checker", "j_checker"},
                          {"xxyh", "j_yhje"}, {"xxyf", "j_yfje"}, {"xxsf", "j_sfje"}});
    const QString due = q.FieldByName(QStringLiteral("j_yfje")).AsString();
    const QString paid = q.FieldByName(QStringLiteral("j_sfje")).AsString();
    const QString supplier = q.FieldByName(QStringLiteral("ghs_sn")).AsString();
    q.Close();
    SetSupplier(report, supplier);
    SetCapitals(report, due, paid);
}

void PurchaseReturn(TReport& report, const QString& number)
{
    TQuery& q = OpenHeader(QStringLiteral("jxc_thd"), number);
    SetFields(report, q, {{"ckName", "ck_name"}, {"jhDate", "th_thrq"}, {"uName", "u_name"}, {"Note", "th_note"}, {"checker", "th_checker"}});
    const QString due = q.FieldByName(QStringLiteral("th_yfje")).AsString();
    const QString paid = q.FieldByName(QStringLiteral("th_sfje")).AsString();
    const QString supplier = q.FieldByName(QStringLiteral("ghs_sn")).AsString();
    q.Close();
    SetSupplier(report, supplier);
    SetCapitals(report, due, paid);
}

void Sale(TReport& report, const QString& number)
{
    TQuery& q = OpenHeader(QStringLiteral("jxc_lsxsd"), number);
    SetFields(report, q, {{"ckName", "ck_name"}, {"jhDate", "ls_xsrq"}, {"Note", "ls_note"}, {"checker", "ls_checker"}, {"uName", "u_name"},
                          {"xxyh", "ls_yhje"}, {"xxyf", "ls_yfje"}, {"xxsf", "ls_sfje"}});
    const QString customer = q.FieldByName(QStringLiteral("kh_sn")).AsString();
    const QString due = q.FieldByName(QStringLiteral("ls_yfje")).AsString();
    const QString paid = q.FieldByName(QStringLiteral("ls_sfje")).AsString();
    const QString status = q.FieldByName(QStringLiteral("ls_status")).AsString();
    const QString settlement = q.FieldByName(QStringLiteral("ls_jsfs")).AsString();
    q.Close();
    SetBalances(report, GetCurrentBalance(customer, QStringLiteral("kh")), status, settlement, due.toDouble(), paid.toDouble());
    SetCustomer(report, customer);
    SetCapitals(report, due, paid);
}

void SalesReturn(TReport& report, const QString& number)
{
    TQuery& q = OpenHeader(QStringLiteral("jxc_xsthd"), number);
    SetFields(report, q, {{"ckName", "ck_name"}, {"jhDate", "th_xsrq"}, {"Note", "th_note"}, {"uName", "u_name"}, {"checker", "th_checker"}});
    const QString customer = q.FieldByName(QStringLiteral("kh_sn")).AsString();
    const QString due = q.FieldByName(QStringLiteral("th_yfje")).AsString();
    const QString paid = q.FieldByName(QStringLiteral("th_sfje")).AsString();
    const QString status = q.FieldByName(QStringLiteral("th_status")).AsString();
    const QString settlement = q.FieldByName(QStringLiteral("th_jsfs")).AsString();
    q.Close();
    SetBalances(report, GetCurrentBalance(customer, QStringLiteral("kh")), status, settlement, due.toDouble(), paid.toDouble());
    SetCustomer(report, customer);
    SetCapitals(report, Negated(due), Negated(paid));
}

void Transfer(TReport& report, const QString& number)
{
    report.SetVariable(QStringLiteral("yf"), AmountToCapital(GetSqlValue(
        QStringLiteral("select sum(a.db_sl*b.g_sj) as zje from jxc_dbsp a,jxc_goods b where a.g_sn=b.g_sn and a.gl_djh=?"), {number})));
    TQuery& q = OpenSelect(QStringLiteral("select b.ck_name as dcck,c.ck_name as drck,d.u_name,a.* from jxc_kcdbd a"
                                          " left join jxc_ckxx b on a.ck_out=b.ck_sn left join jxc_ckxx c on a.ck_in=c.ck_sn"
                                          " left join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
                           {number});
    SetFields(report, q, {{"jhDate", "db_dbrq"}, {"uName", "u_name"}, {"ckOut", "dcck"}, {"ckIn", "drck"}, {"Note", "db_note"}});
    q.Close();
    SetCompany(report);
}

void StockCount(TReport& report, const QString& number)
{
    TQuery& q = OpenSelect(QStringLiteral("select * from jxc_kcpd where gl_djh=?"), {number});
    SetFields(report, q, {{"jhDate", "pd_rq"}, {"Note", "pd_note"}});
    q.Close();
    SetCompany(report);
}

// Production receipts and returns, department issues and returns: header with department.
void DepartmentDocument(TReport& report, const QString& table, const char* date, const char* note, const QString& number)
{
    TQuery& q = OpenSelect(QStringLiteral("select a.*,b.ck_name,c.de_name,d.u_name from ") + table +
                               QStringLiteral(" a left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_dept c on a.de_sn=c.de_sn"
                                              " left join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
                           {number});
    SetFields(report, q, {{"ckName", "ck_name"}, {"uName", "u_name"}, {"jhDate", date}, {"deName", "de_name"}, {"Note", note}});
    q.Close();
}

void LossOrSurplus(TReport& report, const QString& title, const QString& prefix, const QString& number)
{
    report.SetVariable(QStringLiteral("title"), title);
    TQuery& q = OpenSelect(QStringLiteral("select a.%1_%1rq as rq,a.%1_note as dnote,a.a_name,b.ck_name,c.u_name from jxc_%1d a"
                                          " left join jxc_ckxx b on a.ck_sn=b.ck_sn left join jxc_user c on a.u_sn=c.u_sn where a.gl_djh=?")
                               .arg(prefix),
                           {number});
    SetFields(report, q, {{"jhDate", "rq"}, {"aName", "a_name"}, {"ckName", "ck_name"}, {"uName", "u_name"}, {"dNote", "dnote"}});
    q.Close();
    SetCompany(report);
}

void Plan(TReport& report, const QString& number)
{
    TQuery& q = OpenSelect(QStringLiteral("select b.u_name,a.* from jxc_plan a left join jxc_user b on a.u_sn=b.u_sn where a.gl_djh=?"), {number});
    SetCompany(report, false);
    SetFields(report, q, {{"uName", "u_name"}, {"jhDate", "jg_rq"}, {"tJhrq", "jg_jhrq"}, {"tNote", "jg_note"}, {"tDdh", "jg_ddh"}});
    q.Close();
    TQuery& totals = OpenSelect(QStringLiteral("select sum(jg_sl) as zsl,sum(jg_zcb) as zcb from jxc_planlb where gl_djh=?"), {number});
    SetFields(report, totals, {{"zsl", "zsl"}, {"zcb", "zcb"}});
    totals.Close();
}

void Assembly(TReport& report, const QString& number)
{
    TQuery& q = OpenSelect(QStringLiteral("select a.*,b.ck_name,c.de_name,d.u_name from jxc_scjgd a left join jxc_ckxx b on a.ck_sn=b.ck_sn"
                                          " left join jxc_dept c on a.de_sn=c.de_sn left join jxc_user d on a.u_sn=d.u_sn where a.gl_djh=?"),
                           {number});
    SetCompany(report, false);
    SetFields(report, q, {{"ckName", "ck_name"}, {"uName", "u_name"}, {"jhDate", "jg_scrq"}, {"deName", "de_name"}, {"Note", "jg_note"}});
    q.Close();
    TQuery& totals = OpenSelect(
        QStringLiteral("select sum(jg_sl) as zsl,sum(jg_zcb) as zcb,sum(jg_bfsl) as bfsl from jxc_scjgdlb where gl_djh=?"), {number});
    SetFields(report, totals, {{"zsl", "zsl"}, {"zcb", "zcb"}, {"bfsl", "bfsl"}});
    totals.Close();
}

} // namespace

void PrintDocument(TReport& report, const QString& number, const QString& kind)
{
    const bool trade = kind == u"cgjh" || kind == u"cgth" || kind == u"spxs" || kind == u"xsth";
    if (trade) {
        report.ClearVariables();
        SetCompany(report);
    }
    if (kind == u"cgjh")
        PurchaseReceipt(report, number);
    else if (kind == u"cgth")
        PurchaseReturn(report, number);
    else if (kind == u"spxs")
        Sale(report, number);
    else if (kind == u"xsth")
        SalesReturn(report, number);
    else if (kind == u"kcdb")
        Transfer(report, number);
    else if (kind == u"kcpd")
        StockCount(report, number);
    else if (kind == u"SC") {
        SetCompany(report, false);
        DepartmentDocument(report, QStringLiteral("jxc_scrkd"), "sc_rq", "sc_note", number);
    } else if (kind == u"LY") {
        SetCompany(report);
        DepartmentDocument(report, QStringLiteral("jxc_bmlyd"), "ly_rq", "ly_note", number);
    } else if (kind == u"spbs")
        LossOrSurplus(report, QStringLiteral("商品报损单"), QStringLiteral("bs"), number);
    else if (kind == u"spby")
        LossOrSurplus(report, QStringLiteral("商品报溢单"), QStringLiteral("by"), number);
    else if (kind == u"plan")
        Plan(report, number);
    else if (kind == u"JG")
        Assembly(report, number);
}
