#include "FileBytes.h"
#include "TestHome.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SetLog.h"
#include "datalayer/tools/DbCopy.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

namespace {

using GroupFilesTest = TTestHome;

// Every file the data layer makes is its group's to write in a folder the
// group may write (a home clerks share), and stays its owner's in a folder of
// the owner's alone: SQLite makes its files 0644 whatever the umask.
TEST_F(GroupFilesTest, AFileMadeInAFolderTheGroupMayWriteIsTheGroups)
{
    const struct {
        const char* name;
        std::function<QString(const QString& folder)> make; // the made file's path
    } made[] = {
        {"a new set",
         [](const QString& folder) {
             Schema::CreateAccountSetFile(folder + "/new.db");
             return folder + "/new.db";
         }},
        {"a copy of the set",
         [](const QString& folder) {
             EXPECT_EQ(CopyDatabaseVerified(F_DataModule->ADOConn.Path(), folder + "/copy.DAT"), "");
             return folder + "/copy.DAT";
         }},
        {"a log kept aside",
         [](const QString& folder) {
             const QString set = folder + "/kept.db";
             WriteBytes(set + "-wal", "a log nobody holds");
             ::chmod(QFile::encodeName(set + "-wal").constData(), 0644); // as SQLite makes it
             EXPECT_TRUE(MoveLogAside(set));
             const QStringList kept = KeptLogs(set);
             return kept.size() == 1 ? folder + '/' + kept.first() : QString();
         }},
    };
    const struct {
        const char* name;
        mode_t mode;
    } folders[] = {{"shared", 02770}, {"private", 0700}};
    for (const auto& folder : folders) {
        const QString path = HomeDir() + '/' + folder.name;
        ASSERT_TRUE(QDir().mkpath(path));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), folder.mode), 0);
        for (const auto& m : made) {
            const QString file = m.make(path);
            ASSERT_TRUE(QFileInfo::exists(file)) << m.name;
            EXPECT_EQ(QFileInfo(file).permission(QFileDevice::WriteGroup), (folder.mode & S_IWGRP) != 0)
                << m.name << " in a " << folder.name << " folder";
        }
    }
}

} // namespace
