/*
 * Resets the current account set by re-creating tables from the schema. Both reset functions first
 * correct the rows that outlive the reset, then re-create their list of tables, and commit as the
 * last step.
 */
#include "DataReset.h"
#include "DataModule.h"
#include "Schema.h"
#include "SqlFunctions.h"
#include "Transaction.h"

namespace {

// Each table named here loses its rows and gets its seed rows back. Goods, customers and suppliers
// are not in the list, which is why their stock and balance columns are zeroed by updates instead.
const char* const kBusinessTables[] = {
    "jxc_importchk", "jxc_importdata", "jxc_goodslist", "jxc_jhsp",   "jxc_jhd",      "jxc_tempspxf",
    "jxc_wxfk",      "jxc_thd",        "jxc_thsp",      "jxc_log",    "jxc_lsxssp",   "jxc_lsxsd",
    "jxc_xsthsp",    "jxc_xsthd",      "jxc_dept",      "jxc_ysyfk",  "jxc_plxx",     "jxc_plxxtmp",
    "jxc_hjxx",      "jxc_scrkd",      "jxc_scrksp",    "jxc_bmlyd",  "jxc_bmlysp",   "jxc_kcpd",
    "jxc_kcpdsp",    "jxc_jxchz",      "jxc_khbj",      "jxc_txm",    "jxc_tm",       "jxc_ysyfk_dj",
    "jxc_ckxx",      "jxc_kcsp",       "jxc_user",      "jxc_kcdbd",  "jxc_dbsp",     "jxc_bsd",
    "jxc_bssp",      "jxc_byd",        "jxc_bysp",      "jxc_plan",   "jxc_planlb",   "jxc_planpl",
    "jxc_scjgd",     "jxc_scjgdlb",    "jxc_scjgdpl",   "jxc_scjgdpltmp",
};

const char* const kPartyTables[] = {"jxc_ghsxx", "jxc_ghstype", "jxc_zone", "jxc_khxx", "jxc_khtype"};

// Kept goods lose their stock total (the stock rows go) and fall back to the walk-in supplier.
void ResetGoodsStock() { ExecSqlText(QStringLiteral("update jxc_goods set g_kc=0,ghs_sn='100001'")); }

// The parties' running totals are the sums of the ledger that goes with the documents.
void ResetPartyBalances()
{
    ExecSqlText(QStringLiteral("update jxc_khxx set kh_lwje=0"));
    ExecSqlText(QStringLiteral("update jxc_ghsxx set ghs_lwje=0"));
}

// Taking the array by reference lets the compiler supply its length, so a table added to a list
// needs no count changed.
template <size_t N>
void CreateTables(const char* const (&tables)[N])
{
    for (const char* t : tables)
        CreateTable(QString::fromLatin1(t));
}

} // namespace

void CreateTable(const QString& table) { Schema::CreateTable(F_DataModule->ADOConn, table); }

void CreateAllTables() { Schema::CreateAllTables(F_DataModule->ADOConn); }

void ClearBusinessData()
{
    TTransaction tx;
    ResetGoodsStock();
    ResetPartyBalances();
    CreateTables(kBusinessTables);
    tx.Commit();
}

void ResetToInitialData()
{
    TTransaction tx;
    ResetGoodsStock();
    ClearBusinessData();
    // The party rows whose balances were just zeroed are replaced here by the seed rows.
    CreateTables(kPartyTables);
    tx.Commit();
}
