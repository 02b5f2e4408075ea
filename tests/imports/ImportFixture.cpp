#include "ImportFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/SqlFunctions.h"
#include "imports/ImportForms.h"
#include "masterdata/GoodsForms.h"
#include "masterdata/MasterDataForms.h"
#include <QDir>
#include <QFile>
#include "TestFiles.h"

void TImportFixture::SetUp()
{
    TBooksFixture::SetUp();
    RegisterMasterDataForms();
    RegisterGoodsForms();
    RegisterImportForms();
    QDir().mkpath(AppPaths::File("report"));
    QFile::copy(AppPaths::ShippedResources() + "/report/txm.fr3", AppPaths::File("report/txm.fr3"));
}

QString TImportFixture::FixtureFile(const QString& name) { return TestFiles(QStringLiteral("imports/fixtures/") + name); }

QString TImportFixture::Column(const QString& table, const QString& column, const QString& where)
{
    return GetSqlValue(QStringLiteral("select group_concat(v,'|') from (select coalesce(%1,'') as v from %2 where %3 "
                                      "order by id)")
                           .arg(column, table, where));
}

QString TImportFixture::TakeSummary()
{
    const QString text = prompt->LastText();
    prompt->Clear();
    return text;
}
