/*
 * Sets up a home where payment code talks to the test's own gateway, and reads back what a payment
 * leaves in the log table and the tmp folder. WriteGatewayIni repeats the address and certificate
 * path that SetUp stored in settings, so SetUp has to run first.
 */
#include "GatewayFixture.h"
#include "GatewayTestCert.h"
#include "ReplyBuilder.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QLatin1Char>

void TGatewayTest::SetUp()
{
    TTestHome::SetUp();
    Comm::Param_cs_mchid = QStringLiteral("755437000006");
    Comm::Param_cs_key = kMerchantKey;
    Comm::CompanyShortName = QStringLiteral("测试商店");
    Comm::LocalIp = QStringLiteral("192.168.1.10");
    Comm::OperatorName = QStringLiteral("admin");
    Comm::DocKind = QStringLiteral("spxs");
    const QString ca = AppPaths::File(QStringLiteral("gateway-ca.crt"));
    QFile f(ca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kGatewayTestCert);
    settings.url = QUrl(gateway.Url());
    settings.caFile = ca;
}

QStringList TGatewayTest::Rows()
{
    QStringList rows;
    // Joining null with || makes the whole line null, so err_msg and service are replaced by
    // '<null>'; this also tells null from empty text.
    TQuery& q = OpenSelect(QStringLiteral(
        "select coalesce(err_msg,'<null>') || '|' || coalesce(service,'<null>') || '|' || total_fee || '|' || "
        "gl_djh || '|' || trade_type from jxc_wxfk order by id"));
    for (q.First(); !q.Eof(); q.Next())
        rows << q.Fields(0).AsString();
    return rows;
}

void TGatewayTest::ExpectTempFolderEmpty()
{
    // Subfolders are not counted, and a folder that does not exist lists as empty too.
    const QStringList left = QDir(AppPaths::File(QStringLiteral("tmp"))).entryList(QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

void TGatewayTest::WriteGatewayIni()
{
    QFile ini(AppPaths::File(QStringLiteral("jxc.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[payment]\ngateway=" + gateway.Url().toUtf8() + "\ncafile=" + settings.caFile.toUtf8() + "\n");
}
