#include "DataReset.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include <algorithm>
#include <sqlite3.h>

namespace {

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

template <size_t N>
void CreateTables(const char* const (&tables)[N])
{
    for (const char* t : tables)
        CreateTable(QString::fromLatin1(t));
}

void ClearBusinessTables()
{
    ResetGoodsStock();
    ResetPartyBalances();
    CreateTables(kBusinessTables);
}

// SQLite calls back every kStepsPerTick virtual-machine steps; a page of the
// file takes one to two calls to copy (more when its rows are small), which
// gives an estimate of the share done.
constexpr int kStepsPerTick = 100;
constexpr qint64 kTicksPerPage = 2;

struct TVacuumTicks {
    const TReclaimProgress& progress;
    qint64 expected;
    qint64 done = 0;
    int shown = 0;
    static int Tick(void* self)
    {
        auto* t = static_cast<TVacuumTicks*>(self);
        const int percent = int(std::min<qint64>(99, ++t->done * 100 / t->expected));
        if (percent != t->shown)
            t->progress(t->shown = percent);
        return 0;
    }
};

} // namespace

void CreateTable(const QString& table) { Schema::CreateTable(F_DataModule->ADOConn, table); }

void CreateAllTables() { Schema::CreateAllTables(F_DataModule->ADOConn); }

void ClearBusinessData(const TReclaimProgress& progress)
{
    {
        TTransaction tx;
        ClearBusinessTables();
        tx.Commit();
    }
    ReclaimFreeSpace(progress);
}

void ResetToInitialData(const TReclaimProgress& progress)
{
    {
        TTransaction tx;
        ClearBusinessTables();
        CreateTables(kPartyTables);
        tx.Commit();
    }
    ReclaimFreeSpace(progress);
}

void ReclaimFreeSpace(const TReclaimProgress& progress)
{
    TConnection& conn = F_DataModule->ADOConn;
    const qint64 livePages = GetSqlValue(QStringLiteral("select (select page_count from pragma_page_count())-"
                                                        "(select freelist_count from pragma_freelist_count())"))
                                 .toLongLong();
    TVacuumTicks ticks{progress, std::max<qint64>(1, livePages * kTicksPerPage)};
    if (progress) {
        progress(0);
        sqlite3_progress_handler(conn.Handle(), kStepsPerTick, TVacuumTicks::Tick, &ticks);
    }
    try {
        conn.ExecControl(QStringLiteral("vacuum"));
    } catch (...) {
        sqlite3_progress_handler(conn.Handle(), 0, nullptr, nullptr);
        throw;
    }
    sqlite3_progress_handler(conn.Handle(), 0, nullptr, nullptr);
    // In WAL mode the file shrinks when the rewritten pages are copied back.
    conn.ExecControl(QStringLiteral("pragma wal_checkpoint(truncate)"));
    if (progress)
        progress(100);
}
