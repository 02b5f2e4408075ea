/*
 * Gives each test a home of its own, with helpers that drive widgets and measure the database.
 * SetUp points AppPaths at the temporary folder, copies the template databases in, installs the
 * two scripts and only then builds the data module; TearDown takes these down in reverse, windows
 * first. The file size and growth helpers go through the global F_DataModule, so they need an open
 * data module, while the checksum takes its connection as an argument.
 */
#include "TestHome.h"
#include <QApplication>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QPointer>
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Schema.h"
#include "kit/WindowRegistry.h"
#include "sheet/ExcelConnection.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QByteArray>
#include <QEvent>
#include <QLatin1Char>

namespace {

// The template account set and catalogue of this test program.
const QString& TemplateDir()
{
    static QTemporaryDir templ;
    static bool built = false;
    if (!built) {
        Schema::CreateAccountSetFile(templ.path() + QStringLiteral("/") + AppPaths::kDefaultDbName);
        Schema::CreateCatalogFile(templ.path() + QStringLiteral("/") + AppPaths::kCatalogDbName);
        built = true;
    }
    static const QString path = templ.path();
    return path;
}

} // namespace

void TTestHome::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    AppPaths::SetHome(dir.path());
    for (const QString& f : {AppPaths::kDefaultDbName, AppPaths::kCatalogDbName})
        ASSERT_TRUE(QFile::copy(TemplateDir() + QLatin1Char('/') + f, AppPaths::DataFile(f)));
    prompt = std::make_unique<TPromptScript>();
    modal = std::make_unique<TModalScript>();
    dataModule = std::make_unique<TF_DataModule>();
    InstallExcelLoader();
}

void TTestHome::TearDown()
{
    DestroyForms();
    dataModule.reset();
    // TearDown runs even when an assertion stopped SetUp early, and then the scripts may not
    // exist.
    if (prompt && modal)
        ExpectNoPromptProblems();
    modal.reset();
    prompt.reset();
}

void TTestHome::ExpectNoPromptProblems()
{
    const QStringList problems = prompt->Problems() + modal->Problems();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

QByteArray DatabaseChecksum(TConnection& conn)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList tables;
    {
        TStatement st(conn, QStringLiteral("select name from sqlite_master where type='table' order by name"));
        while (st.Step())
            tables << st.Value(0).toString();
    }
    // Sorting tables by name and rows by rowid makes equal contents hash equally. The 0x1f after
    // each value keeps neighbours apart: "ab", "c" would otherwise hash like "a", "bc".
    for (const QString& t : tables) {
        hash.addData(t.toUtf8());
        TStatement st(conn, QStringLiteral("select * from \"%1\" order by rowid").arg(t));
        while (st.Step())
            for (int c = 0; c < st.ColumnCount(); ++c)
                hash.addData(QByteArray(st.Value(c).toString().toUtf8() + '\x1f'));
    }
    return hash.result().toHex();
}

void PressKey(QWidget* target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

void TypeKeys(QWidget* target, const QString& text)
{
    // The focus moves from the field typed before, as the clerk's Tab or click moves it.
    static QPointer<QWidget> typedBefore;
    // The QPointer turns null when its widget is destroyed, so no focus event goes to a field of
    // an earlier test's window.
    if (typedBefore && typedBefore != target) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(typedBefore, &out);
    }
    if (typedBefore != target) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(target, &in);
    }
    typedBefore = target;
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(target, &selectAll);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

qint64 AccountSetFileSize() { return QFileInfo(F_DataModule->ADOConn.Path()).size(); }

void GrowAccountSetFile()
{
    // i runs from 1 to 20000, i%50 spreads the rows over G0 to G49, and each note is 300 letters
    // x, about 6 MB in notes alone.
    F_DataModule->ADOConn.Exec(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<20000) "
        "insert into jxc_goodslist (gl_djh,g_sn,gl_note) select 'CJ'||i,'G'||(i%50),printf('%.300c','x') from n"));
    // The checkpoint moves pages still in the write-ahead log into the database file, whose size
    // AccountSetFileSize reads.
    F_DataModule->ADOConn.ExecControl(QStringLiteral("pragma wal_checkpoint(truncate)"));
}
