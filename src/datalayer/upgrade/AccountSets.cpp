/*
 * Keeps the rows of jxc_xtzt and the database files they name in step. A transaction does not
 * cover files, so their work is ordered around the commit: a new file is made before its row, an
 * old one removed once its row is gone. Modify and Delete both run EnsureDefault before
 * committing.
 */
#include "AccountSets.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/HomeFiles.h"
#include "datalayer/rules/Numbering.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"

namespace AccountSets {
namespace {

TConnection& Catalog() { return F_DataModule->ADOConnZT; }

void RemoveSetFile(const QString& dbName) { HomeFiles::RemoveDatabaseFile(AppPaths::DataFile(dbName)); }

} // namespace

QString Create(const QString& name, const QString& note)
{
    TTransaction tx(Catalog());
    const QString sn = GetNextCatalogSn(QStringLiteral("jxc_xtzt"), QStringLiteral("zt_sn"));
    const QString dbName = AppPaths::AccountSetFileName(sn);
    // The code is new, so a file of its name is a leftover of no listed set.
    RemoveSetFile(dbName);
    Schema::CreateAccountSetFile(AppPaths::DataFile(dbName));
    try {
        Catalog().Exec(QStringLiteral("insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname,"
                                      "zt_dbpwd) values (?,?,0,0,?,?,'')"),
                       {sn, SafeSqlText(name.trimmed()), SafeSqlText(note.trimmed()), dbName});
        // The commit stands inside the try so that a failure here, not just in the insert, also
        // removes the new file.
        tx.Commit();
    } catch (...) {
        RemoveSetFile(dbName);
        throw;
    }
    return sn;
}

void Modify(qint64 id, const QString& name, const QString& note, bool makeDefault)
{
    TTransaction tx(Catalog());
    Catalog().Exec(QStringLiteral("update jxc_xtzt set zt_name=?,zt_note=?,zt_default=? where id=?"),
                   {SafeSqlText(name.trimmed()), SafeSqlText(note.trimmed()), makeDefault ? 1 : 0, id});
    if (makeDefault)
        Catalog().Exec(QStringLiteral("update jxc_xtzt set zt_default=0 where id<>?"), {id});
    // Unticking the default set leaves none marked, so the built-in set takes over; unticking
    // 100001 itself while it is the default therefore sets it straight back to 1.
    EnsureDefault();
    tx.Commit();
}

void EnsureDefault()
{
    if (GetCatalogValue(QStringLiteral("select zt_sn from jxc_xtzt where zt_default<>0")).isEmpty())
        Catalog().Exec(QStringLiteral("update jxc_xtzt set zt_default=1 where zt_sn=?"), {kBuiltInSn});
}

QString DeleteRefusal(const QString& sn, bool isDefault, const QString& dbName)
{
    // The order picks the message: a built-in set that is also the default gets this one.
    if (isDefault)
        return QStringLiteral("默认帐套不能删除！");
    if (sn == kBuiltInSn)
        return QStringLiteral("系统内置帐套不能删除！");
    if (dbName == Comm::AccountSetDb)
        return QStringLiteral("该帐套为当前正在使用帐套，不能删除！");
    return {};
}

// Does not consult DeleteRefusal; the caller has to ask it first.
void Delete(qint64 id, const QString& dbName)
{
    TTransaction tx(Catalog());
    Catalog().Exec(QStringLiteral("delete from jxc_xtzt where id=?"), {id});
    EnsureDefault();
    tx.Commit();
    // Only after the commit: if the delete fails, the row still has its file.
    RemoveSetFile(dbName);
}

} // namespace AccountSets
