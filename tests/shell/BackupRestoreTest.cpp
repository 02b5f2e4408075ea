/*
 * Covers making, naming, pruning and restoring backups, both through the windows and through the
 * functions beneath them. A typical test fills in a window's fields, queues the answers to its
 * prompts or dialogs, clicks OK and then compares prompt texts, files and database contents. The
 * fixture pins the clock to kNow, so file names and ages are known in advance. Clock, database
 * copier and replace-step hook are shared by the whole process, so whatever a test puts in has to
 * be taken out again.
 */
#include "FileBytes.h"
#include "LeftInPlace.h"
#include "RaceChild.h"
#include "ShellFixture.h"
#include "TypedSetNames.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/DbCopy.h"
#include "datalayer/tools/BackupFiles.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/DbError.h"
#include "kit/ModalService.h"
#include "kit/WindowRegistry.h"
#include "shell/AutoBackup.h"
#include "shell/TF_Backup.h"
#include "shell/TF_Backup2.h"
#include "shell/TF_Sjql.h"
#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTime>
#include <functional>
#include <stdexcept>
#include <csignal>
#include <cstdio>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Gives the file stamp 26_12_12_10_11_12, which the expected names below spell out.
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 11, 12));

class BackupRestoreTest : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        AutoBackup::SetClock([] { return kNow; });
        folder = HomeDir() + QStringLiteral("/backups");
        QDir().mkpath(folder);
        backup = &FormInstance(F_Backup);
        backup->FormActivate();
    }
    void TearDown() override
    {
        // An empty function takes the pinned clock out, so that it does not carry over into tests
        // of other fixtures.
        AutoBackup::SetClock({});
        TShellTest::TearDown();
    }

    // Both jobs share one OK button, and the current page decides which one runs: page 0 backs up,
    // page 1 restores. The page must be set before the click.
    void BackUpTo(const QString& path)
    {
        backup->cxPage->setCurrentIndex(0);
        backup->tPath->setText(path);
        backup->btnOKClick();
    }
    void RestoreFrom(const QString& file)
    {
        backup->cxPage->setCurrentIndex(1);
        backup->tPath1->setText(file);
        backup->btnOKClick();
    }
    // Opens the copy over its own connection. SQLite answers a single row "ok" for a sound file
    // and describes the damage otherwise; without any row the result is an empty string.
    static QString SoundCheck(const QString& path)
    {
        TConnection copy(QStringLiteral("check"));
        copy.Open(path);
        TStatement st(copy, QStringLiteral("pragma integrity_check"));
        return st.Step() ? st.Text(0) : QString();
    }
    static void Touch(const QString& path, const QDateTime& written)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old backup");
        // The bytes must reach the file before its time is set, or the write at closing would
        // stamp it with the present time again.
        f.flush();
        ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
    }

    // The backups under the test's home, wherever they lie.
    QStringList BackupsUnderTheHome() const
    {
        QStringList found;
        for (QDirIterator it(HomeDir(), {QStringLiteral("*.DAT")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            found << it.next();
        // Directory iteration has no fixed order, so the list is sorted to be comparable.
        found.sort();
        return found;
    }
    // What lies in a folder beside its backups, hidden files included (a copy's temporary file).
    static QStringList BesideTheBackups(const QString& folder)
    {
        QStringList beside = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // Only names that end in .DAT are dropped, so a temporary file with something after that
        // ending stays in the list.
        beside.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".DAT")); });
        return beside;
    }
    static QString LastLogNote()
    {
        return GetSqlValue(QStringLiteral("select log_note from jxc_log order by id desc limit 1"));
    }

    QString folder;
    TF_Backup* backup = nullptr;
};

TEST_F(BackupRestoreTest, TheBackupIsStampedToTheSecondAndPrunesByAgeFromMidnight)
{
    // Age is counted back from midnight of the clock's day. From 12 December 00:00 to 5 December
    // 10:00 is 6.58 days, so this file stays, while 7.58 is over the limit of 7. Counted from
    // 10:11:12 instead, the first file would be just over 7 days old and would be lost too.
    Touch(folder + QStringLiteral("/six.DAT"), QDateTime(QDate(2026, 12, 5), QTime(10, 0)));   // 6.58 days
    Touch(folder + QStringLiteral("/seven.DAT"), QDateTime(QDate(2026, 12, 4), QTime(10, 0))); // 7.58 days
    backup->comDays->setCurrentText(QStringLiteral("7"));
    BackUpTo(folder);
    EXPECT_EQ(prompt->LastText(), QStringLiteral("备份完成！"));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.DAT")}, QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("six.DAT"), QStringLiteral("默认帐套26_12_12_10_11_12.DAT")}));
    EXPECT_EQ(SoundCheck(folder + QStringLiteral("/默认帐套26_12_12_10_11_12.DAT")), QStringLiteral("ok"));
    // The backup also saves the age and the folder that were chosen in the window.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select back_days||'|'||back_path from jxc_backup")), "7|" + folder);
}

// A set's name becomes one file name in the chosen folder, whatever was
// typed: every way of backing up the set in use puts its copy there under the
// name as it stands in a file name, and the clearing goes on after its backup.
TEST_F(BackupRestoreTest, EveryBackupOfASetLandsInItsFolderWhateverTheSetIsCalled)
{
    // BackupDatabase() takes no folder, so the automatic backup has to find this one in the saved
    // settings.
    ExecSqlText(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) values (1,1,0,?,1)"),
                {folder});
    const auto clear = [this] {
        TF_Sjql& w = FormInstance(F_Sjql);
        w.FormActivate();
        w.rSele11->setChecked(true);
        w.btnOkClick();
        w.rSele21->setChecked(true);
        // Answers are used in the order they are queued, so they must match the order in which the
        // clearing asks.
        prompt->Answer({TAnswer::Yes, TAnswer::Yes}); // back up first; yes, delete
        w.btnOK2Click();
    };
    const auto wizard = [this] {
        TF_Backup2& w = FormInstance(F_Backup2);
        w.FormActivate();
        w.tPath->setText(folder);
        w.btnOKClick();
    };
    // Each way of backing up is listed with the folder its copy belongs in and the notices it
    // shows. The clearing writes to the home folder instead of the chosen one, and the automatic
    // backup shows nothing at all.
    const struct {
        const char* way;
        QString folder;
        std::function<void()> backUp;
        std::function<QStringList(const QString& path)> notices; // what it tells, by the backup's path
    } ways[] = {
        {"the backup window", folder, [&] { BackUpTo(folder); }, [](const QString&) { return QStringList{"备份完成！"}; }},
        {"the wizard's backup window", folder, wizard, [](const QString&) { return QStringList{"备份完成！"}; }},
        {"the automatic backup", folder, [] { AutoBackup::BackupDatabase(); }, [](const QString&) { return QStringList(); }},
        {"the clearing's backup", HomeDir(), clear,
         [](const QString& path) {
             return QStringList{"备份成功！备份文件保存在" + QDir::toNativeSeparators(path), "删除完成！"};
         }},
    };
    // Stamps from now on: the automatic backup prunes by the saved age from the clock's day.
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-QTime::currentTime().msec());
    QStringList made;
    int second = 0;
    for (const TTypedSetName& name : kTypedSetNames)
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.way) + ", set " + name.typed);
            Comm::AccountSetName = QString::fromUtf8(name.typed);
            // Each backup gets a second of its own. Otherwise two of them could want the same
            // name, and the later one would get a number or be taken for the earlier copy. The
            // clock captures the time by value, because it stays in place after this turn of the
            // loop.
            const QDateTime when = start.addSecs(++second);
            AutoBackup::SetClock([when] { return when; });
            // Forgets what the previous way showed, so that the notices compared below come from
            // this backup alone.
            prompt->Clear();
            way.backUp();
            const QString path = way.folder + QLatin1Char('/') + QString::fromUtf8(name.inFileName)
                + when.toString(QStringLiteral("yy_MM_dd_hh_mm_ss")) + QStringLiteral(".DAT");
            QStringList notices;
            // Questions are left out: the clearing asks two, and only its plain messages are
            // compared.
            for (const TPromptScript::TShown& shown : prompt->Shown())
                if (!shown.question)
                    notices << shown.text;
            EXPECT_EQ(notices.join(QLatin1Char('\n')).toStdString(), way.notices(path).join(QLatin1Char('\n')).toStdString());
            // The automatic backup shows no notice, so a failure of it would be visible only in
            // the log.
            EXPECT_FALSE(LastLogNote().startsWith(QStringLiteral("自动备份失败"))) << LastLogNote().toStdString();
            // An empty answer means that the file would be accepted for a restore.
            EXPECT_EQ(CheckRestoreCandidate(path).toStdString(), "");
            made << path;
            made.sort();
            // The list covers every backup made so far, so this also fails if a later backup
            // prunes or renames an earlier one.
            EXPECT_EQ(BackupsUnderTheHome().join(QLatin1Char('\n')).toStdString(), made.join(QLatin1Char('\n')).toStdString())
                << "the copy lies in its folder and nowhere else";
        }
    ExpectNoPromptProblems();
}

// A backup never replaces a file at its name. An equal copy of the same books
// there (made in that second) stands for it, and the log says so; any other
// file there keeps its bytes, and the backup takes the next free numbered name.
TEST_F(BackupRestoreTest, ABackupNeverReplacesAFileAtItsName)
{
    const QString set = F_DataModule->ADOConn.Path();
    // The clock stands still, so every backup in this test wants this same name.
    const QString stamped = folder + QStringLiteral("/总部26_12_12_10_11_12");
    QString first, again;
    // BackupSet returns an empty string on success and a reason on failure; the path it really
    // used comes back through the last argument.
    ASSERT_EQ(AutoBackup::BackupSet(set, QStringLiteral("总部"), folder, &first), QString());
    const QByteArray firstBytes = FileBytes(first);
    ASSERT_EQ(AutoBackup::BackupSet(set, QStringLiteral("总部"), folder, &again), QString());
    EXPECT_EQ(again.toStdString(), QString(stamped + QStringLiteral(".DAT")).toStdString());
    EXPECT_EQ(LastLogNote(), QStringLiteral("备份文件 ") + QDir::toNativeSeparators(again)
                                 + QStringLiteral(" 已在同一秒做成，经核对与本次备份的内容相同，本次不再另存。"))
        << LastLogNote().toStdString();

    // One more row makes the books differ from the first copy. That copy can no longer stand for
    // the new backup, which therefore moves on to "(2)".
    ExecSqlText(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','admin','later')"));
    QString later;
    ASSERT_EQ(AutoBackup::BackupSet(set, QStringLiteral("总部"), folder, &later), QString());
    EXPECT_EQ(later.toStdString(), QString(stamped + QStringLiteral("(2).DAT")).toStdString());
    EXPECT_TRUE(FileBytes(first) == firstBytes) << "the earlier copy is never written over";
    TConnection copy(QStringLiteral("later"));
    copy.Open(later);
    // Finding the added row proves that the numbered file holds the later state and is not a
    // second copy of the first.
    TStatement st(copy, QStringLiteral("select count(*) from jxc_log where log_note='later'"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Text(0).toStdString(), "1");
    copy.Close();

    // The plain name, "(2)" and now "(3)" are taken, so the next backup must land on "(4)". What
    // occupies "(3)" is no database, and it has to keep its bytes all the same.
    WriteBytes(stamped + QStringLiteral("(3).DAT"), "a file of another program");
    QString third;
    ASSERT_EQ(AutoBackup::BackupSet(set, QStringLiteral("总部"), folder, &third), QString());
    EXPECT_EQ(third.toStdString(), QString(stamped + QStringLiteral("(4).DAT")).toStdString());
    EXPECT_EQ(FileBytes(stamped + QStringLiteral("(3).DAT")), QByteArray("a file of another program"));
    EXPECT_EQ(BesideTheBackups(folder).join(QLatin1Char(' ')).toStdString(), "") << "no temporary file is left";
}

TEST_F(BackupRestoreTest, ABackupThatCannotBeWrittenIsReportedAsAFailure)
{
    // Root writes through any permission bits; /proc refuses new files to everyone.
    QString locked = folder + QStringLiteral("/locked");
    QDir().mkpath(locked);
    // The folder can still be listed and entered, but no file can be created in it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (geteuid() == 0)
        locked = QStringLiteral("/proc");
    BackUpTo(locked);
    ASSERT_EQ(prompt->Texts().size(), 1);
    // Only the start is compared, up to the opening bracket, because the detail that follows it is
    // not fixed here.
    EXPECT_TRUE(prompt->LastText().startsWith(QStringLiteral("备份失败！\r\n\r\n无法建立或打开文件（没有写入权限，或文件夹不可用）（")))
        << prompt->LastText().toStdString();
    // The trailing star also catches a temporary file named after the backup.
    EXPECT_TRUE(QDir(locked).entryList({QStringLiteral("*.DAT*")}, QDir::Files).isEmpty());
    // The path is spelled out again because locked may point to /proc by now.
    QFile::setPermissions(folder + QStringLiteral("/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The restore's file dialog offers backup files, starting in the folder last used.
TEST_F(BackupRestoreTest, RestoreDialogOffersBackupFiles)
{
    // Two answers are queued for two dialogs: the first picks the folder, which thereby becomes
    // the one last used, and the second is empty, as when a file dialog is cancelled.
    modal->AnswerFile(folder);
    modal->AnswerFile(QString());
    GetExistingDirectory(backup, QStringLiteral("选择备份目录"));
    // With the field empty, the start folder can only come from the last choice.
    backup->tPath1->clear();
    backup->btnRestore->click();
    ASSERT_EQ(modal->FileRequests().size(), 2);
    EXPECT_EQ(modal->FileRequests()[1].filter, QStringLiteral("备份文件 (*.DAT *.dat);;所有文件 (*)"));
    EXPECT_EQ(modal->FileRequests()[1].dir, folder);
}

// The reason is said in Chinese, SQLite's own text after it.
TEST_F(BackupRestoreTest, BackupFailuresSayTheReasonInChinese)
{
    // Each pair gives SQLite's text and what the user sees. The last text is one without a
    // translation, and it falls back to the general wording for a failed copy.
    const struct {
        const char* sqlite;
        const char* shown;
    } cases[] = {
        {"database or disk is full", "磁盘空间不足（database or disk is full）"},
        {"attempt to write a readonly database", "没有写入权限（文件或文件夹只读）（attempt to write a readonly database）"},
        {"database is locked", "文件正被其他程序使用（database is locked）"},
        {"disk I/O error", "读写磁盘出错（disk I/O error）"},
        {"something new", "复制数据库出错（something new）"},
    };
    for (const auto& c : cases) {
        // Replaces the real copying with a failure that carries the given text. The function
        // refers to the local table, so it must be taken out before the test returns, which the
        // nullptr below does.
        SetDatabaseCopier([&c](const QString&, const QString&) { throw std::runtime_error(c.sqlite); });
        prompt->Clear();
        BackUpTo(folder);
        EXPECT_EQ(prompt->LastText(), QStringLiteral("备份失败！\r\n\r\n") + QString::fromUtf8(c.shown));
    }
    SetDatabaseCopier(nullptr);
    EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.DAT*")}, QDir::Files).isEmpty());
}

TEST_F(BackupRestoreTest, ASetBeingWrittenBacksUpAsASoundSnapshot)
{
    TConnection writer(QStringLiteral("writer"));
    writer.Open(F_DataModule->ADOConn.Path());
    // Written outside a transaction and so committed at once: this row must be in the backup.
    writer.Exec(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','b','committed')"));
    QString path;
    {
        // The transaction stays open while the backup runs. The copy must neither wait for it nor
        // pick up its 500 rows, which are committed only afterwards.
        TTransaction pending(writer);
        for (int i = 0; i < 500; ++i)
            writer.Exec(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','b','pending')"));
        EXPECT_EQ(AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), QStringLiteral("总部"), folder, &path), QString());
        pending.Commit();
    }
    EXPECT_EQ(SoundCheck(path), QStringLiteral("ok"));
    TConnection copy(QStringLiteral("copy"));
    copy.Open(path);
    // A comparison yields 1 or 0 in SQLite, so each sum counts the matching rows. "1|0" means the
    // committed row and no pending one; a copy that took them all would give "1|500".
    TStatement st(copy, QStringLiteral("select sum(log_note='committed')||'|'||sum(log_note='pending') from jxc_log"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Text(0), QStringLiteral("1|0"));
}

TEST_F(BackupRestoreTest, TheWizardsBackupChangesOnlyWhatItShows)
{
    // The row starts as 1, 3, 10, 'x' and 0. The wizard is given only a path and the exit tick, so
    // the first three values must come through unchanged while 'x' becomes the folder and 0
    // becomes 1.
    ExecSqlText(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) values (1,3,10,'x',0)"));
    TF_Backup2& wizard = FormInstance(F_Backup2);
    wizard.FormActivate();
    wizard.tPath->setText(folder);
    wizard.chkExit->setChecked(true);
    wizard.btnOKClick();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("备份完成！"));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select back_auto||'|'||back_sj||'|'||back_days||'|'||back_exit||'|'||back_path "
                                         "from jxc_backup")),
              "1|3|10|1|" + folder);
}

TEST_F(BackupRestoreTest, AFileThatIsNotASoundAccountSetIsNeverRestored)
{
    // A sound backup is needed first as the source of the cut one. The four candidates are a text
    // file, half a database, a sound database with foreign tables, and a path where no file
    // exists.
    QString good;
    ASSERT_EQ(AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), QStringLiteral("总部"), folder, &good), QString());
    const QString text = folder + QStringLiteral("/notes.DAT");
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("这不是数据库\n");
    t.close();
    const QString truncated = folder + QStringLiteral("/cut.DAT");
    QFile::copy(good, truncated);
    QFile c(truncated);
    ASSERT_TRUE(c.open(QIODevice::ReadWrite));
    // Cutting the end off leaves SQLite's header intact, so looking at the first bytes would not
    // be enough to refuse this file.
    c.resize(c.size() / 2);
    c.close();
    const QString other = folder + QStringLiteral("/other.DAT");
    {
        // The block closes the connection before the file is offered for a restore.
        TConnection o(QStringLiteral("other"));
        o.Open(other, true);
        o.Exec(QStringLiteral("create table photos (id integer primary key, name text)"));
    }
    // Taken once before the loop, so every refusal is measured against the same untouched state.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    for (const QString& file : QStringList{text, truncated, other, folder + QStringLiteral("/missing.DAT")}) {
        prompt->Clear();
        RestoreFrom(file);
        ASSERT_EQ(prompt->Texts().size(), 1) << file.toStdString() << ": refused before any question";
        EXPECT_TRUE(prompt->LastText().startsWith(QStringLiteral("恢复失败，帐套数据未作任何改动。\r\n\r\n")))
            << prompt->LastText().toStdString();
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before) << file.toStdString();
    }
    EXPECT_EQ(endings, 0);
}

TEST_F(BackupRestoreTest, AGoodBackupBringsBackItsMomentAndTheOperatorLogsInAgain)
{
    // The operator exists when the backup is made. Afterwards he is deleted and a log row is
    // added, so a restore has to bring the one back and drop the other.
    AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100001"), QString());
    QString moment;
    ASSERT_EQ(AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), QStringLiteral("总部"), folder, &moment), QString());
    ExecSqlText(QStringLiteral("delete from jxc_admin where a_sn='100002'"));
    ExecSqlText(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','admin','later')"));

    prompt->Answer(TAnswer::No);
    RestoreFrom(moment);
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_admin where a_sn='100002'")), QStringLiteral("0"))
        << "No keeps the set";

    bool loggedIn = false;
    // Stands in for the login that follows a restore: it only notes that the dialog came up and
    // accepts it.
    modal->Once(QStringLiteral("TF_Login"), [&loggedIn](QDialog&) {
        loggedIn = true;
        return QDialog::Accepted;
    });
    prompt->Answer(TAnswer::Yes);
    RestoreFrom(moment);
    EXPECT_EQ(prompt->LastText(), QStringLiteral("恢复完成！请重新登录。"));
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(GetSqlValue(QStringLiteral("select a_name from jxc_admin where a_sn='100002'")), QStringLiteral("张三"));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_log where log_note='later'")), QStringLiteral("0"));
    // The name with .restore belongs to a working copy beside the set, and none may remain once
    // the restore is done.
    EXPECT_FALSE(QFile::exists(F_DataModule->ADOConn.Path() + QStringLiteral(".restore")));
    ExpectNoPromptProblems();
}

// Another program on the set still writes its log: the restore would delete
// that log and put another file under the program, so it is refused.
TEST_F(BackupRestoreTest, ASetAnotherProgramHasOpenIsNotRestored)
{
    QString moment;
    ASSERT_EQ(AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), QStringLiteral("总部"), folder, &moment), QString());
    const QString set = F_DataModule->ADOConn.Path();
    // The child has to live until the last check, because its hold on the set is what the restore
    // must notice.
    TRaceChild other(HomeDir());
    ASSERT_TRUE(other.Started());
    // Makes the set differ from the backup, so a restore that went through after all would change
    // the checksum.
    ExecSqlText(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','admin','later')"));
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    prompt->Answer(TAnswer::Yes);
    RestoreFrom(moment);
    EXPECT_EQ(prompt->LastText(), QStringLiteral("恢复失败，帐套数据未作任何改动。\r\n\r\n"
                                                 "帐套正被本机上的其他程序使用，请先退出其他正在使用该帐套的程序，再恢复备份。"));
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    // The write-ahead log must still be there, since deleting it would take committed rows away
    // from the other program.
    EXPECT_TRUE(QFile::exists(set + QStringLiteral("-wal")));
    EXPECT_FALSE(QFile::exists(set + QStringLiteral(".restore")));
    ExpectNoPromptProblems();
}

// A restore killed between any two of its file steps leaves a whole set in
// place, the old one or the new one, never none.
TEST_F(BackupRestoreTest, ARestoreCutAtAnyStepLeavesAWholeSet)
{
    QString moment;
    ASSERT_EQ(AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), QStringLiteral("总部"), folder, &moment), QString());
    const QString set = F_DataModule->ADOConn.Path();
    int steps = 0;
    // Runs after each file step of the restore and examines the set as a program started at that
    // moment would find it. It refers to local variables, so it is removed before they go out of
    // scope.
    SetReplaceStepHook([&] {
        ++steps;
        EXPECT_EQ(CheckRestoreCandidate(set), QString()) << "a cut after step " << steps;
    });
    modal->Once(QStringLiteral("TF_Login"), [](QDialog&) { return QDialog::Accepted; });
    prompt->Answer(TAnswer::Yes);
    RestoreFrom(moment);
    SetReplaceStepHook({});
    // Without this the test would also pass if the hook were never called and nothing had been
    // checked.
    EXPECT_GT(steps, 0);
    EXPECT_EQ(prompt->LastText(), QStringLiteral("恢复完成！请重新登录。"));
    EXPECT_TRUE(LeftoverCopies(set).isEmpty());
}

// A copy that fails for want of room (a full disk, or beyond the largest
// file this program may write) leaves nothing in the folder it was made in,
// hidden or not: neither its own file nor what SQLite made beside it. Each is
// made in a child of the test, on a disk of its own or under its own limit.
TEST_F(BackupRestoreTest, ACopyThatFailsForWantOfRoomLeavesNothingInItsFolder)
{
    // The size matters: the set has to exceed both the 1 MiB limit and the roughly 690 KB that
    // stay free on the small disk (4,194,304 less 3,500,000 bytes).
    GrowAccountSetFile(); // some 7 MB
    const QString set = F_DataModule->ADOConn.Path();
    const QString branch = AppPaths::DataFile(QStringLiteral("jxc_100002.db"));
    // A second set, so that the restore case has a target other than the set in use.
    ASSERT_EQ(CopyDatabaseVerified(set, branch), QString());
    QString copy;
    // This copy is the source of the restore case. It lies in the home folder and not in the
    // backup folder, which one case covers with a mount.
    ASSERT_EQ(BackUpInto(set, HomeDir(), QStringLiteral("总部.DAT"), &copy), QString());
    const QString data = AppPaths::DataFile(QString());
    const auto fullDisk = [this] {
        // 4 MiB, 3.5 MB of it taken, mounted over the backup folder in a namespace of the child's own.
        const QByteArray at = QFile::encodeName(folder);
        // The order matters: the child first gets a mount namespace of its own, then stops mounts
        // from spreading out of it, and only then mounts. Without the second step the small disk
        // could appear in the parent's folder as well.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", at.constData(), "tmpfs", 0, "size=4m") != 0)
            return false;
        QFile taken(folder + QStringLiteral("/taken"));
        return taken.open(QIODevice::WriteOnly) && taken.write(QByteArray(3500000, 'x')) == 3500000;
    };
    // Lowers the soft and the hard limit together. An ordinary process cannot raise the hard one
    // again, so this has to run in a child and never in the test itself.
    const auto filesOfAtMost = [](rlim_t bytes) {
        return [bytes] {
            ::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead
            const rlimit limit{bytes, bytes};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        };
    };
    // Turns the exception into its text, so that this case reports like the copying functions:
    // empty for success, a reason for failure.
    const auto newSet = [] {
        try {
            Schema::CreateAccountSetFile(AppPaths::DataFile(QStringLiteral("jxc_100003.db")));
        } catch (const EDbError& e) {
            return e.Message();
        }
        return QString();
    };
    // An empty failure text accepts any reason, as long as there is one. A new set holds far less
    // than the grown one, so its limit is 16 KiB (16 << 10) instead of 1 MiB (1 << 20).
    const struct {
        const char* name;
        std::function<bool()> spoil; // in the child
        QString where;
        std::function<QString()> copy;
        const char* failure; // how what is shown begins
        bool rootOnly;
    } cases[] = {
        {"a backup into a full folder", fullDisk, folder,
         [&] { return BackUpInto(set, folder, QStringLiteral("总部.DAT")); }, "磁盘空间不足（", true},
        {"a backup past the largest file", filesOfAtMost(1 << 20), folder,
         [&] { return BackUpInto(set, folder, QStringLiteral("总部.DAT")); }, "读写磁盘出错（", false},
        {"a restore past the largest file", filesOfAtMost(1 << 20), data,
         [&] { return RestoreDatabaseFile(copy, QStringLiteral("jxc_100002.db")); }, "读写磁盘出错（", false},
        {"a new set past the largest file", filesOfAtMost(16 << 10), data, newSet, "", false},
    };
    F_DataModule->ADOConn.Close(); // a child reads the set as another program would
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case with the mount is skipped for other users; the three with a size limit
        // still run.
        if (c.rootOnly && ::geteuid() != 0)
            continue; // only root mounts a disk of its own
        const auto failsLeavingNothing = [&] {
            // Must come before the first listing: the mount hides what the folder held and adds
            // the file that fills the disk, and neither may count as a change made by the copy.
            if (!c.spoil())
                return false;
            // Hidden and system entries are included, so a leftover file with a leading dot or a
            // dangling link counts too.
            constexpr auto kAll = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
            const QStringList before = QDir(c.where).entryList(kAll);
            const QString failure = c.copy();
            const QStringList after = QDir(c.where).entryList(kAll);
            // Three things must hold together: the copy failed, it gave the expected reason, and
            // the folder lists exactly what it did before.
            if (!failure.isEmpty() && failure.startsWith(QString::fromUtf8(c.failure)) && after == before)
                return true;
            // The child hands back only success or failure, so the details are printed here, where
            // they can still be seen.
            std::fprintf(stderr, "failure: %s\nbefore: %s\nafter: %s\n", qUtf8Printable(failure),
                         qUtf8Printable(before.join(' ')), qUtf8Printable(after.join(' ')));
            return false;
        };
        EXPECT_EQ(RunWatched(failsLeavingNothing), 0);
    }
    // The set was closed for the children and is opened again, so the fixture finds it as it was.
    F_DataModule->ADOConn.Open(set);
    EXPECT_EQ(CheckRestoreCandidate(branch), QString()) << "the set a restore failed on was touched";
}

} // namespace
