/*
 * Prepares the books for the import tests and gives them short ways to look at the outcome. Column
 * turns part of a table into one string. The summary of an import is taken either from the
 * scripted prompt by TakeSummary, or by SummaryInSight from a real message box, which is held open
 * while the visible progress dialogs are read.
 */
#include "ImportFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/SqlFunctions.h"
#include "imports/ImportForms.h"
#include "kit/MessageService.h"
#include "masterdata/GoodsForms.h"
#include "masterdata/MasterDataForms.h"
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include "TestFiles.h"

namespace {

// Longer than a progress waits before it appears.
constexpr int kReadingMs = 600;

// The program's message boxes in place of the script, for its lifetime.
class TMessageBoxesInstalled {
public:
    // The current prompt is noted before it is replaced, and put back before boxes is destroyed,
    // so no pointer to a dead prompt stays behind.
    TMessageBoxesInstalled() : previous(&CurrentPrompt()) { SetPrompt(&boxes); }
    ~TMessageBoxesInstalled() { SetPrompt(previous); }

private:
    TMessageBoxPrompt boxes;
    IPrompt* previous;
};

QString ProgressInSight()
{
    QStringList labels;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible())
            labels << progress->labelText();
    return labels.join(QLatin1Char('|'));
}

} // namespace

void TImportFixture::SetUp()
{
    TBooksFixture::SetUp();
    RegisterMasterDataForms();
    RegisterGoodsForms();
    RegisterImportForms();
    // QFile::copy does not create directories, so the folder must be there first.
    QDir().mkpath(AppPaths::File("report"));
    QFile::copy(AppPaths::ShippedResources() + "/report/txm.fr3", AppPaths::File("report/txm.fr3"));
}

QString TImportFixture::FixtureFile(const QString& name) { return TestFiles(QStringLiteral("imports/fixtures/") + name); }

QString TImportFixture::Column(const QString& table, const QString& column, const QString& where)
{
    // The arguments are pasted in as SQL, so column may be an expression. Nulls become empty texts
    // because group_concat skips nulls, which would shift the later values: "a", null, "b" gives
    // "a||b". No rows and a single empty value both come out as "".
    return GetSqlValue(QStringLiteral("select group_concat(v,'|') from (select coalesce(%1,'') as v from %2 where %3 "
                                      "order by id)")
                           .arg(column, table, where));
}

QString TImportFixture::TakeSummary()
{
    const QString text = prompt->LastText();
    // Cleared so that a second import in the same test is judged by its own message.
    prompt->Clear();
    return text;
}

TImportFixture::TSummarySight TImportFixture::SummaryInSight(const std::function<void()>& import)
{
    const TMessageBoxesInstalled boxes;
    TSummarySight sight;
    // Registered before the import starts, since the box blocks inside import(). The nested event
    // loop keeps timers running, so a progress dialog that is still pending gets its chance to
    // appear before the labels are read.
    modal->Once(QStringLiteral("QMessageBox"), [&sight](QDialog& box) {
        QEventLoop reading;
        QTimer::singleShot(kReadingMs, &reading, &QEventLoop::quit);
        reading.exec();
        sight.summary = static_cast<QMessageBox&>(box).text();
        sight.progress = ProgressInSight();
        return TModalScript::Press(QStringLiteral("确定"))(box);
    });
    import();
    return sight;
}
