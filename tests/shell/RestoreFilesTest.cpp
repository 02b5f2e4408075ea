#include "FileBytes.h"
#include "LinkTrap.h"
#include "RaceChild.h"
#include "SetAsFound.h"
#include "ShellFixture.h"
#include "StartChild.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/tools/DbCopy.h"
#include "datalayer/upgrade/AccountSets.h"
#include "kit/WindowRegistry.h"
#include "shell/AutoBackup.h"
#include "shell/TF_Backup.h"
#include "shell/TF_Ztgl.h"
#include "shell/TF_Ztgl_BackUp.h"
#include "shell/TF_Ztgl_Restore.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// The files a backup and a restore make, and the files they read, through the
// two windows that restore: the backup window's page 恢复数据, which restores
// the set in use, and 帐套管理 → 恢复, which restores a set nobody works in.
namespace {

constexpr gid_t kGroup = 65534; // the group of the user nobody
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 11, 12));
const QString kSet = QStringLiteral("jxc.db");

bool GroupMayWrite(const QString& path) { return QFileInfo(path).permission(QFileDevice::WriteGroup); }

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

std::string Names(const QStringList& names) { return names.join(QStringLiteral(", ")).toStdString(); }

class RestoreFilesTest : public TShellTest {
protected:
    struct TWindow {
        const char* name;
        // Backs the set up into a folder through the window's backup; the backup's path.
        std::function<QString(const QString& folder)> backUp;
        // Restores jxc.db from a file through the window; the caller answers its question.
        std::function<void(const QString& file)> restore;
        const char* done;
    };

    void SetUp() override
    {
        TShellTest::SetUp();
        AutoBackup::SetClock([] { return kNow; });
        modal->On(QStringLiteral("TF_Login"), TModalScript::Accept()); // after a restore of the set in use
    }
    void TearDown() override
    {
        AutoBackup::SetClock({});
        TShellTest::TearDown();
    }

    std::vector<TWindow> Windows()
    {
        return {
            {"the backup window", [this](const QString& folder) { return BackUpInBackupWindow(folder); },
             [this](const QString& file) { RestoreInBackupWindow(file); }, "恢复完成！请重新登录。"},
            {"the account-set window", [this](const QString& folder) { return BackUpInAccountSetWindow(folder); },
             [this](const QString& file) { RestoreInAccountSetWindow(file); }, "恢复完成！"},
        };
    }

    QString BackUpInBackupWindow(const QString& folder)
    {
        InTheBackupWindow(0, folder);
        return OnlyBackupIn(folder);
    }
    void RestoreInBackupWindow(const QString& file) { InTheBackupWindow(1, file); }
    // Page 0 备份数据 with its folder, page 1 恢复数据 with its file, then 确定.
    void InTheBackupWindow(int page, const QString& path)
    {
        TF_Backup& w = FormInstance(F_Backup);
        w.FormActivate();
        w.cxPage->setCurrentIndex(page);
        (page == 0 ? w.tPath : w.tPath1)->setText(path);
        w.btnOKClick();
    }

    // The account-set window backs up and restores jxc.db while the clerk works in another set.
    QString BackUpInAccountSetWindow(const QString& folder)
    {
        InTheAccountSetWindow(QStringLiteral("TF_Ztgl_BackUp"), folder, [](TF_Ztgl& w) { w.btnBackUpClick(); });
        return OnlyBackupIn(folder);
    }
    void RestoreInAccountSetWindow(const QString& file)
    {
        InTheAccountSetWindow(QStringLiteral("TF_Ztgl_Restore"), file, [](TF_Ztgl& w) { w.btnRestoreClick(); });
    }
    void InTheAccountSetWindow(const QString& dialog, const QString& path, const std::function<void(TF_Ztgl&)>& click)
    {
        WorkInAnotherSet();
        TF_Ztgl& w = FormInstance(F_Ztgl);
        w.FormActivate();
        ASSERT_TRUE(F_DataModule->Q(QStringLiteral("QueryXtzt")).Locate(QStringLiteral("zt_sn"), {AccountSets::kBuiltInSn}));
        modal->Once(dialog, [path](QDialog& d) {
            auto& f = static_cast<TF_Ztgl_BackUp&>(d);
            f.tPath->setText(path);
            f.btnOKClick();
            if (f.result() != QDialog::Accepted)
                f.reject();
            return f.result();
        });
        click(w);
        w.FormClose();
    }
    // jxc.db is then nobody's open: only a set of another code is.
    void WorkInAnotherSet()
    {
        const QString other = AppPaths::AccountSetFileName(QStringLiteral("100002"));
        if (!QFileInfo::exists(AppPaths::DataFile(other))) {
            OpenCatalog();
            AccountSets::Create(QStringLiteral("分店"), QString());
            CloseCatalog();
        }
        OpenDatabase(other);
        Comm::AccountSetDb = other;
    }
    // Back in jxc.db, as a clerk logs in to it.
    void WorkInTheSet()
    {
        OpenDatabase(kSet);
        Comm::AccountSetDb = kSet;
    }

    static QString OnlyBackupIn(const QString& folder)
    {
        const QStringList backups = QDir(folder).entryList({QStringLiteral("*.DAT")}, QDir::Files);
        return backups.size() == 1 ? folder + QLatin1Char('/') + backups.first() : QString();
    }

    // The home shared as the README has clerks share it: a folder of their
    // group that the group may write, with the set-group bit, the files
    // already in it given to the group by hand. Only root may give them to
    // the group of nobody; anyone may let their own group write.
    QString ShareTheHome()
    {
        const QString data = AppPaths::DataFile(QString());
        const QString backups = HomeDir() + QStringLiteral("/backups");
        QDir().mkpath(backups);
        for (const QString& folder : {HomeDir(), data, backups})
            Share(folder, 02770);
        for (const QString& file : FilesIn(data))
            Share(data + file, 0660);
        return backups;
    }
    static void Share(const QString& path, mode_t mode)
    {
        const QByteArray p = QFile::encodeName(path);
        if (::geteuid() == 0)
            ASSERT_EQ(::chown(p.constData(), 0, kGroup), 0);
        ASSERT_EQ(::chmod(p.constData(), mode), 0);
    }

    // The set closed and copied alone, as a clerk copies it after every
    // program ended: whole, and in write-ahead-log mode like every set. It
    // notes "hand copy" in the log of operations.
    QByteArray ClosedSetCopy()
    {
        const QString closed = HomeDir() + QStringLiteral("/closed.db");
        EXPECT_EQ(CopyDatabaseVerified(F_DataModule->ADOConn.Path(), closed), QString());
        {
            TConnection set(QStringLiteral("closed"));
            set.Open(closed);
            set.Exec(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','admin','hand copy')"));
        }
        EXPECT_FALSE(QFileInfo::exists(closed + QStringLiteral("-wal")));
        const QByteArray bytes = FileBytes(closed);
        EXPECT_TRUE(bytes.size() > 19 && bytes[18] == 2 && bytes[19] == 2) << "the copy is in write-ahead-log mode";
        return bytes;
    }
    static QString HandCopyRows()
    {
        return GetSqlValue(QStringLiteral("select count(*) from jxc_log where log_note='hand copy'"));
    }
};

// In a home its group may write, a backup and a set restored through either
// window are the group's to write, and another clerk of the group starts on
// the restored set before the clerk who restored it opens it again.
TEST_F(RestoreFilesTest, InAHomeTheGroupMayWriteTheRestoredSetAndTheBackupAreTheGroups)
{
    const QString backups = ShareTheHome();
    for (const TWindow& window : Windows()) {
        SCOPED_TRACE(window.name);
        const QString folder = backups + QLatin1Char('/') + QLatin1String(window.name);
        QDir().mkdir(folder);
        Share(folder, 02770);
        const QString backup = window.backUp(folder);
        ASSERT_FALSE(backup.isEmpty()) << prompt->LastText().toStdString();
        EXPECT_TRUE(GroupMayWrite(backup)) << "the backup";
        prompt->Answer(TAnswer::Yes);
        window.restore(backup);
        EXPECT_EQ(prompt->LastText().toStdString(), window.done);
        EXPECT_TRUE(GroupMayWrite(AppPaths::DataFile(kSet))) << "the restored set";
        if (::geteuid() == 0) {
            const TStartResult other = StartInChild(HomeDir(), true);
            EXPECT_EQ(other.exitCode, 0);
            EXPECT_EQ(Names(other.shown), "") << "another clerk of the group starts on the restored set";
        }
        WorkInTheSet();
    }
    ExpectNoPromptProblems();
    if (::geteuid() != 0)
        GTEST_SKIP() << "the modes were checked; another user of the group needs root to be made";
}

// A whole set copied by hand restores from a folder nobody may write (a CD,
// another user's folder), and from any folder nothing is made beside it.
TEST_F(RestoreFilesTest, AWholeCopyOfASetRestoresWithoutWritingBesideIt)
{
    const QByteArray copy = ClosedSetCopy();
    int n = 0;
    for (const TWindow& window : Windows())
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(window.name) + (readOnly ? ", a read-only folder" : ", a writable folder"));
            const QString folder = HomeDir() + QStringLiteral("/copies") + QString::number(++n);
            QDir().mkpath(folder);
            WriteBytes(folder + QLatin1Char('/') + kSet, copy);
            std::unique_ptr<TReadOnlyPath> locked;
            if (readOnly) {
                locked = std::make_unique<TReadOnlyPath>(folder);
                if (!locked->Made())
                    GTEST_SKIP() << "no folder this user cannot write could be made (no read-only mount for root)";
            }
            prompt->Answer(TAnswer::Yes);
            window.restore(folder + QLatin1Char('/') + kSet);
            EXPECT_EQ(prompt->LastText().toStdString(), window.done);
            EXPECT_EQ(Names(FilesIn(folder)), "jxc.db") << "nothing is made beside the chosen file";
            WorkInTheSet();
            EXPECT_EQ(HandCopyRows(), QStringLiteral("1"));
            ExecSqlText(QStringLiteral("delete from jxc_log where log_note='hand copy'")); // the next restore brings it back
        }
    ExpectNoPromptProblems();
}

// A link another clerk left in the shared home in place of a backup (whose
// name the clock makes known) or of the set a restore replaces (one nobody
// works in): the backup or the restore is refused naming it, and what the link
// points to keeps its bytes and mode.
TEST_F(RestoreFilesTest, ALinkInPlaceOfABackupOrOfTheSetRestoredIsRefusedByName)
{
    const QString backups = ShareTheHome();
    const QString backup = backups + QStringLiteral("/默认帐套26_12_12_10_11_12.DAT");
    const QString linked = QStringLiteral(" 不是普通文件，而是一个链接（可能是其他用户放置的），本系统不向它写入");
    for (const TWindow& window : Windows()) {
        SCOPED_TRACE(window.name);
        WorkInTheSet();
        prompt->Clear();
        const TLinkTrap trap(backup);
        window.backUp(backups);
        EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("备份失败！\r\n\r\n文件 ") + backup + linked});
        EXPECT_TRUE(trap.Untouched()) << trap.Now();
        EXPECT_TRUE(trap.LinkStands());
        QFile::remove(backup);
    }
    const QString good = backups + QStringLiteral("/good.DAT");
    ASSERT_EQ(CopyDatabaseVerified(F_DataModule->ADOConn.Path(), good), QString());
    WorkInAnotherSet();
    const QString set = AppPaths::DataFile(kSet);
    const QByteArray books = FileBytes(set);
    {
        const TLinkTrap trap(set);
        prompt->Clear();
        prompt->Answer(TAnswer::Yes);
        RestoreInAccountSetWindow(good);
        EXPECT_EQ(prompt->LastText(), QStringLiteral("恢复失败，帐套数据未作任何改动。\r\n\r\n文件 ") + set + linked
                                          + QStringLiteral("。请查明原因并删除它后重试，刚才的操作没有完成。"));
        EXPECT_TRUE(trap.Untouched()) << trap.Now();
        EXPECT_TRUE(trap.LinkStands());
        QFile::remove(set);
    }
    WriteBytes(set, books);
    ExpectNoPromptProblems();
}

// A file copied with its log beside it (copied while a program had it open)
// is not whole: the restore says so, and nothing changes, neither the set nor
// the chosen file and its log.
TEST_F(RestoreFilesTest, AFileWithItsLogBesideItIsRefusedAndNothingChanges)
{
    const QString folder = HomeDir() + QStringLiteral("/copied while open");
    QDir().mkpath(folder);
    const QString chosen = folder + QLatin1Char('/') + kSet;
    {
        const QString open = HomeDir() + QStringLiteral("/open.db");
        ASSERT_EQ(CopyDatabaseVerified(F_DataModule->ADOConn.Path(), open), QString());
        TConnection set(QStringLiteral("open"));
        set.Open(open);
        set.Exec(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','admin','in the log')"));
        WriteBytes(chosen, FileBytes(open));
        WriteBytes(chosen + QStringLiteral("-wal"), FileBytes(open + QStringLiteral("-wal")));
    }
    const QByteArray file = FileBytes(chosen), log = FileBytes(chosen + QStringLiteral("-wal"));
    const QString refusal = QStringLiteral("恢复失败，帐套数据未作任何改动。\r\n\r\n"
                                           "所选文件不是完整的副本，它的旁边还有它的日志文件（jxc.db-wal）：")
        + QDir::toNativeSeparators(chosen)
        + QStringLiteral("\r\n\r\n请先退出正在使用它的程序，或者在所有程序都退出以后重新复制该文件，再恢复。");
    for (const TWindow& window : Windows()) {
        SCOPED_TRACE(window.name);
        WorkInTheSet();
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        prompt->Clear();
        window.restore(chosen);
        EXPECT_EQ(Names(prompt->Texts()), refusal.toStdString());
        prompt->Clear();
        WorkInTheSet();
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
        EXPECT_EQ(Names(FilesIn(folder)), "jxc.db, jxc.db-wal");
        EXPECT_TRUE(FileBytes(chosen) == file && FileBytes(chosen + QStringLiteral("-wal")) == log);
    }
    EXPECT_EQ(endings, 0);
}

// 帐套管理 backs up 默认帐套 while the clerk works in another set, so that
// nobody has it open: nothing is left beside it, and a copy of the data folder
// made by hand then restores it (the change made after the copy is gone).
TEST_F(RestoreFilesTest, ABackupOfASetNobodyHasOpenLeavesNothingBesideItAndACopyOfTheFolderRestores)
{
    const QString data = QDir::cleanPath(AppPaths::DataFile(QString()));
    const QString backups = HomeDir() + QStringLiteral("/backups"), copied = HomeDir() + QStringLiteral("/copied");
    QDir().mkpath(backups);
    ASSERT_FALSE(BackUpInAccountSetWindow(backups).isEmpty()) << prompt->LastText().toStdString();
    EXPECT_EQ(Names(QDir(data).entryList({kSet + QLatin1Char('*')}, QDir::Files | QDir::Hidden)), "jxc.db");
    // Copied by another program, as a clerk copies it: no descriptor of ours touches the open set's files.
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), data, copied}), 0);
    WorkInTheSet();
    ExecSqlText(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','admin','after the copy')"));
    prompt->Answer(TAnswer::Yes);
    RestoreInAccountSetWindow(copied + QLatin1Char('/') + kSet);
    EXPECT_EQ(prompt->LastText().toStdString(), "恢复完成！");
    WorkInTheSet();
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_log where log_note='after the copy'")).toStdString(), "0");
    ExpectNoPromptProblems();
}

// 帐套管理 → 从帐套备份文件恢复数据 onto a set nobody works in here: a set
// the clerk may not write (copied from a CD) is refused as read-only, named,
// with what to do, whether or not a program has it open; a set another program
// has open is refused as in use; either way the set stays as it was. A set the
// clerk may write that no program has open is restored.
TEST_F(RestoreFilesTest, ARestoreOntoAnotherSetIsRefusedOnlyForWhatStandsInItsWay)
{
    const QString set = AppPaths::DataFile(kSet);
    const QString backups = HomeDir() + QStringLiteral("/backups");
    QDir().mkpath(backups);
    const QString backup = BackUpInAccountSetWindow(backups);
    ASSERT_FALSE(backup.isEmpty()) << prompt->LastText().toStdString();
    WorkInTheSet();
    ExecSqlText(QStringLiteral("insert into jxc_log (log_time,a_name,log_note) values ('2026-12-12','admin','after the backup')"));
    const QString failed = QStringLiteral("恢复失败，帐套数据未作任何改动。\r\n\r\n");
    const QString readOnly = failed + QStringLiteral("数据库文件 ") + QDir::toNativeSeparators(set)
        + QStringLiteral(" 是只读的，本系统无法写入，请给当前用户该文件的写入权限后重试，刚才的操作没有完成。");
    const struct {
        const char* name;
        bool writable;
        bool anotherProgram;
        QString shown;
    } cases[] = {
        {"a read-only set nobody is on", false, false, readOnly},
        {"a read-only set another program has open", false, true, readOnly},
        {"a set another program has open", true, true,
         failed + QStringLiteral("帐套正被本机上的其他程序使用，请先退出其他正在使用该帐套的程序，再恢复备份。")},
        {"a writable set nobody is on", true, false, QStringLiteral("恢复完成！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkInAnotherSet();
        {
            // The other program opens the set before the clerk may no longer write it.
            std::unique_ptr<TRaceChild> other;
            if (c.anotherProgram) {
                other = std::make_unique<TRaceChild>(HomeDir());
                ASSERT_TRUE(other->Started());
            }
            std::unique_ptr<TReadOnlyPath> locked;
            if (!c.writable) {
                locked = std::make_unique<TReadOnlyPath>(set);
                if (!locked->Made())
                    GTEST_SKIP() << "no file this user cannot write could be made (no read-only mount for root)";
            }
            prompt->Clear();
            prompt->Answer(TAnswer::Yes);
            RestoreInAccountSetWindow(backup);
            EXPECT_EQ(prompt->LastText().toStdString(), c.shown.toStdString());
        }
        WorkInTheSet();
        const bool restored = c.shown == QStringLiteral("恢复完成！");
        EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_log where log_note='after the backup'")).toStdString(),
                  restored ? "0" : "1");
        EXPECT_TRUE(LeftoverCopies(set).isEmpty());
    }
}

// 帐套管理 backs up a set this user may not write (copied from a CD) as it
// lies, making nothing beside it. When its log beside it holds writes the
// file lacks, such a copy would miss them: the backup is refused with its
// reason, the set and its log as they were, and the backup folder holds nothing.
TEST_F(RestoreFilesTest, ABackupOfASetThisUserMayNotWriteMakesNothingBesideItOrSaysWhyNot)
{
    const QString set = AppPaths::DataFile(kSet);
    const struct {
        const char* name;
        bool logHoldsARow;
        QString refusal;
        const char* beside;
    } cases[] = {
        {"the set alone", false, {}, "jxc.db"},
        {"its log holding a row beside it", true,
         QStringLiteral("备份失败！\r\n\r\n帐套文件 ") + QDir::toNativeSeparators(set)
             + QStringLiteral(" 是只读的，而它的日志文件（jxc.db-wal）中还有没有写入帐套文件的数据，或者帐套正被其他程序使用。"
                              "只读地复制会漏掉这些数据，所以没有备份。\r\n\r\n请给当前用户该文件的写入权限后再备份。"),
         "jxc.db, jxc.db-wal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WorkInAnotherSet();
        const QByteArray books = c.logHoldsARow ? LeaveARowInItsLogAlone(set) : BooksOf(set);
        const QString logFile = set + QStringLiteral("-wal");
        const QByteArray file = FileBytes(set), log = c.logHoldsARow ? FileBytes(logFile) : QByteArray();
        const QString folder = HomeDir() + QStringLiteral("/backups ") + QLatin1String(c.name);
        QDir().mkpath(folder);
        {
            const TReadOnlyPath readOnly(set);
            if (!readOnly.Made())
                GTEST_SKIP() << "no file this user cannot write could be made (no read-only mount for root)";
            prompt->Clear();
            const QString backup = BackUpInAccountSetWindow(folder);
            EXPECT_EQ(Names(QDir(AppPaths::DataFile(QString())).entryList({kSet + QLatin1Char('*')}, QDir::Files | QDir::Hidden)),
                      c.beside);
            if (c.refusal.isEmpty()) {
                ASSERT_FALSE(backup.isEmpty()) << prompt->LastText().toStdString();
                EXPECT_EQ(BooksOf(backup), books) << "the backup holds the books";
            } else {
                EXPECT_EQ(prompt->Texts(), QStringList{c.refusal});
                EXPECT_EQ(Names(FilesIn(folder)), "") << "no half copy";
            }
        }
        EXPECT_TRUE(FileBytes(set) == file && (!c.logHoldsARow || FileBytes(logFile) == log)) << "the set as it was";
    }
}

} // namespace
