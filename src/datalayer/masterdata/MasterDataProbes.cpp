/*
 * Answers whether a customer, supplier, warehouse, department or employee code is still in use,
 * deletes the record when it is not, and carries renames into the stock ledger. ReferencesOf
 * lists, per kind, the tables and columns to search; FindMasterUse walks that list and stops at
 * the first row found. MasterDeleteRefusal turns the answer and the built-in codes into a message,
 * and DeleteMaster goes on only when that message is empty. RenameInLedger stands apart: it opens
 * no transaction of its own, so a caller that needs the rename to succeed or fail with other
 * writes must hold one.
 */
#include "MasterDataProbes.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <vector>
#include <QLatin1String>

namespace {

// One place to look for a code. All four texts are spliced into the SQL as they stand, so they
// must be constants; only the code itself is bound. docColumn is an SQL expression rather than
// strictly a column, which lets a table without document numbers give the literal ''. A condition
// has to begin with " and", because it follows the code test directly.
struct TReference {
    const char* table;
    const char* column;
    const char* docColumn;
    const char* condition = ""; // more of the where clause, after the code
};

// Every table naming the kind by code. The opening balance of a customer or
// supplier is its own, not business, and goes with it; the stock ledger and
// stock rows count for a warehouse because opening stock has no document.
std::vector<TReference> ReferencesOf(TMasterKind kind)
{
    switch (kind) {
    // k_ghskh holds customer and supplier codes alike, so k_type must narrow it; without that, a
    // supplier's payment under the same code would count against the customer. In the same way
    // ghs_sn in jxc_goodslist is shared by customers, suppliers and departments, and gl_flag tells
    // them apart.
    case TMasterKind::Customer:
        return {{"jxc_lsxsd", "kh_sn", "gl_djh"},
                {"jxc_xsthd", "kh_sn", "gl_djh"},
                {"jxc_plan", "kh_sn", "gl_djh"},
                {"jxc_ysyfk_dj", "k_ghskh", "gl_djh", " and k_type='kh' and k_djtxt<>'期初应收款'"},
                {"jxc_ysyfk", "k_ghskh", "gl_djh", " and k_type='kh' and k_djtxt<>'期初应收款'"},
                {"jxc_goodslist", "ghs_sn", "gl_djh", " and gl_flag in ('xs','xt')"}};
    case TMasterKind::Supplier:
        return {{"jxc_jhd", "ghs_sn", "gl_djh"},
                {"jxc_thd", "ghs_sn", "gl_djh"},
                {"jxc_ysyfk_dj", "k_ghskh", "gl_djh", " and k_type='ghs' and k_djtxt<>'期初应付款'"},
                {"jxc_ysyfk", "k_ghskh", "gl_djh", " and k_type='ghs' and k_djtxt<>'期初应付款'"},
                {"jxc_goodslist", "ghs_sn", "gl_djh", " and gl_flag in ('cj','ct')"}};
    // A transfer (jxc_kcdbd) names two warehouses, so it is listed twice, once for ck_out and once
    // for ck_in. Dropping either entry would let a warehouse be deleted while transfers on that
    // side still name it.
    case TMasterKind::Warehouse:
        return {{"jxc_goodslist", "ck_sn", "gl_djh"}, {"jxc_kcsp", "ck_sn", "''"},
                {"jxc_jhd", "ck_sn", "gl_djh"},       {"jxc_thd", "ck_sn", "gl_djh"},
                {"jxc_lsxsd", "ck_sn", "gl_djh"},     {"jxc_xsthd", "ck_sn", "gl_djh"},
                {"jxc_scrkd", "ck_sn", "gl_djh"},     {"jxc_bmlyd", "ck_sn", "gl_djh"},
                {"jxc_kcpd", "ck_sn", "gl_djh"},      {"jxc_kcdbd", "ck_out", "gl_djh"},
                {"jxc_kcdbd", "ck_in", "gl_djh"},     {"jxc_bsd", "ck_sn", "gl_djh"},
                {"jxc_byd", "ck_sn", "gl_djh"},       {"jxc_scjgd", "ck_sn", "gl_djh"},
                {"jxc_scjgdpl", "ck_sn", "gl_djh"},   {"jxc_planpl", "ck_sn", "gl_djh"}};
    case TMasterKind::Department:
        return {{"jxc_scrkd", "de_sn", "gl_djh"},
                {"jxc_bmlyd", "de_sn", "gl_djh"},
                {"jxc_scjgd", "de_sn", "gl_djh"},
                {"jxc_plan", "de_sn", "gl_djh"},
                {"jxc_goodslist", "ghs_sn", "gl_djh", " and gl_flag in ('ly','lt','sc','st')"}};
    case TMasterKind::Employee:
        return {{"jxc_jhd", "u_sn", "gl_djh"},   {"jxc_thd", "u_sn", "gl_djh"},   {"jxc_lsxsd", "u_sn", "gl_djh"},
                {"jxc_xsthd", "u_sn", "gl_djh"}, {"jxc_scrkd", "u_sn", "gl_djh"}, {"jxc_bmlyd", "u_sn", "gl_djh"},
                {"jxc_kcpd", "u_sn", "gl_djh"},  {"jxc_kcdbd", "u_sn", "gl_djh"}, {"jxc_bsd", "u_sn", "gl_djh"},
                {"jxc_byd", "u_sn", "gl_djh"},   {"jxc_scjgd", "u_sn", "gl_djh"}, {"jxc_plan", "u_sn", "gl_djh"},
                {"jxc_ysyfk_dj", "u_sn", "gl_djh"}, {"jxc_ysyfk", "u_sn", "gl_djh"}};
    }
    // An empty list makes FindMasterUse report no use at all, so a kind added to the enum needs
    // its own case above before it can be deleted through here.
    return {};
}

// DeleteMaster builds its statement from this and CodeColumnOf, so the two must name a table and a
// code column that belong together.
const char* TableOf(TMasterKind kind)
{
    switch (kind) {
    case TMasterKind::Customer: return "jxc_khxx";
    case TMasterKind::Supplier: return "jxc_ghsxx";
    case TMasterKind::Warehouse: return "jxc_ckxx";
    case TMasterKind::Department: return "jxc_dept";
    case TMasterKind::Employee: return "jxc_user";
    }
    return "";
}

const char* CodeColumnOf(TMasterKind kind)
{
    switch (kind) {
    case TMasterKind::Customer: return "kh_sn";
    case TMasterKind::Supplier: return "ghs_sn";
    case TMasterKind::Warehouse: return "ck_sn";
    case TMasterKind::Department: return "de_sn";
    case TMasterKind::Employee: return "u_sn";
    }
    return "";
}

// The ledger kinds whose counterparty (ghs_sn, ghs_name) is of this kind.
const char* CounterpartyFlags(TMasterKind kind)
{
    // The same groups of flags stand in the jxc_goodslist conditions of ReferencesOf. A new ledger
    // kind has to go into both, or the delete probe and the rename would cover different rows.
    switch (kind) {
    case TMasterKind::Customer: return "('xs','xt')";
    case TMasterKind::Supplier: return "('cj','ct')";
    case TMasterKind::Department: return "('ly','lt','sc','st')";
    case TMasterKind::Warehouse:
    case TMasterKind::Employee: break;
    }
    return nullptr;
}

// Meant for plain ASCII table names, column names and flags. The conditions in TReference contain
// Chinese text, which Latin-1 would garble, so FindMasterUse converts them with fromUtf8 instead.
QString L(const char* s) { return QLatin1String(s); }

} // namespace

TMasterUse FindMasterUse(TMasterKind kind, const QString& code)
{
    // The order of the list decides which use is reported when there are several: a customer with
    // both a sale and a plan is reported with the jxc_lsxsd row.
    for (const TReference& r : ReferencesOf(kind)) {
        // The mark tells a found row without a number from no row at all.
        const QString found = GetSqlValue(QStringLiteral("select '#'||coalesce(%1,'') from %2 where %3=?")
                                                  .arg(L(r.docColumn), L(r.table), L(r.column))
                                              + QString::fromUtf8(r.condition) + QStringLiteral(" limit 1"),
                                          {code});
        // A stock row gives "#" alone, which becomes table jxc_kcsp with an empty docNo and still
        // counts as found. A row numbered X1 gives "#X1" and so docNo "X1".
        if (!found.isEmpty())
            return {L(r.table), found.mid(1)};
    }
    return {};
}

bool IsBuiltInMaster(TMasterKind kind, const QString& code)
{
    // 100001 is built in for every kind but departments, and 100002 for warehouses only. So
    // customer 100002 may be deleted if unused, while warehouse 100002 may not.
    if (code == QLatin1String("100001"))
        return kind != TMasterKind::Department;
    return kind == TMasterKind::Warehouse && code == QLatin1String("100002");
}

QString MasterDeleteRefusal(TMasterKind kind, const QString& code)
{
    // Both answers are worked out first because the kinds weigh them differently. A built-in
    // customer with sales gets the message about business, whereas a built-in employee with
    // documents gets the built-in message, since that case tests builtIn first. Departments leave
    // builtIn out, as it is false for every department code.
    const bool used = FindMasterUse(kind, code).Found();
    const bool builtIn = IsBuiltInMaster(kind, code);
    switch (kind) {
    case TMasterKind::Customer:
        if (used)
            return QStringLiteral("该客户已发生过业务，不能删除！");
        return builtIn ? QStringLiteral("该客户为系统内置客户，不能删除！") : QString();
    case TMasterKind::Supplier:
        if (used)
            return QStringLiteral("该供货商已发生过业务，不能删除！");
        return builtIn ? QStringLiteral("该供货商为系统内置供货商，不能删除！") : QString();
    case TMasterKind::Warehouse:
        if (used)
            return QStringLiteral("该仓库中有商品，或已发生过业务，不能删除！");
        return builtIn ? QStringLiteral("该该仓库为系统内置仓库，不能删除！") : QString();
    case TMasterKind::Department:
        return used ? QStringLiteral("该部门已经在使用，不能删除！") : QString();
    case TMasterKind::Employee:
        if (builtIn)
            return QStringLiteral("系统内置员工，不能删除！");
        return used ? QStringLiteral("该员工已发生过业务，不能删除！") : QString();
    }
    return {};
}

bool DeleteMaster(TMasterKind kind, const QString& code)
{
    TTransaction tx;
    // The test runs after the transaction is opened and before the first write, so a refusal
    // leaves with nothing changed.
    if (!MasterDeleteRefusal(kind, code).isEmpty())
        return false;
    ExecSqlText(QStringLiteral("delete from %1 where %2=?").arg(L(TableOf(kind)), L(CodeColumnOf(kind))), {code});
    // The probe has just found no ledger or document row of this party beyond its opening entries,
    // which is why these deletes need no test of k_djtxt. k_type must stay in them, or the other
    // kind's rows under the same code would go too.
    if (kind == TMasterKind::Customer || kind == TMasterKind::Supplier) {
        const QString partyKind = kind == TMasterKind::Customer ? QStringLiteral("kh") : QStringLiteral("ghs");
        ExecSqlText(QStringLiteral("delete from jxc_ysyfk_dj where k_type=? and k_ghskh=?"), {partyKind, code});
        ExecSqlText(QStringLiteral("delete from jxc_ysyfk where k_type=? and k_ghskh=?"), {partyKind, code});
    }
    if (kind == TMasterKind::Customer)
        ExecSqlText(QStringLiteral("delete from jxc_khbj where kh_sn=?"), {code});
    tx.Commit();
    return true;
}

void RenameInLedger(TMasterKind kind, const QString& code, const QString& oldName, const QString& newName)
{
    if (oldName == newName)
        return;
    // Warehouses have their own name and code columns in the ledger, so their rows are matched by
    // ck_sn alone, whatever the gl_flag.
    if (kind == TMasterKind::Warehouse) {
        ExecSqlText(QStringLiteral("update jxc_goodslist set ck_name=? where ck_sn=?"), {newName, code});
        return;
    }
    // Employees have no flags here, so renaming one leaves jxc_goodslist untouched.
    const char* flags = CounterpartyFlags(kind);
    if (!flags)
        return;
    QString sql = QStringLiteral("update jxc_goodslist set ghs_name=? where ghs_sn=? and gl_flag in ") + L(flags);
    QVariantList params{newName, code};
    // The extra test is added at the end of the statement, so oldName has to be the last
    // parameter. Renaming department A to B changes its rows named A and leaves a row named C
    // under the same code.
    if (kind == TMasterKind::Department) {
        sql += QStringLiteral(" and ghs_name=?");
        params << oldName;
    }
    ExecSqlText(sql, params);
}
