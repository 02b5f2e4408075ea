#include "RaceChild.h"
#include "SetAsFound.h"
#include "TestHome.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

// A clerk's set that the clerk may not write, as a copy from a CD leaves it,
// in the clerk's own home, started by the whole program run as the clerk.
namespace {

using TRun = TRaceChild::TRun;

class ReadOnlySetTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        // No tip of the day and no reminders after the login: nothing but the refusal is shown.
        ExecSqlText("update jxc_xtcs set cs_mryt=0, cs_tx=0");
        F_DataModule->CloseConnections();
        GiveToTheClerk(HomeDir());
        set = AppPaths::DataFile(AppPaths::kDefaultDbName);
    }

    // The whole program started by the clerk; "started" once logged in.
    std::unique_ptr<TRaceChild> StartAsTheClerk()
    {
        qputenv("JXC_RACE_AS_NOBODY", "1");
        auto program = std::make_unique<TRaceChild>(HomeDir(), TRun::Program);
        qunsetenv("JXC_RACE_AS_NOBODY");
        return program;
    }

    // What lies beside the set and the catalogue: logs and shared memory.
    QStringList SideFiles() const
    {
        return QDir(AppPaths::DataFile(QString())).entryList({"*-wal", "*-shm"}, QDir::Files | QDir::Hidden);
    }

    QString set;
};

// The start refuses a read-only set by its full name before the login and
// leaves nothing beside it; once the clerk may write it the next start logs
// in, also where a read-only read of an earlier release left its log and
// shared memory beside it, and the program's end leaves nothing beside it.
TEST_F(ReadOnlySetTest, AReadOnlySetIsRefusedAtTheStartAndLogsInOnceWritable)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        QStringList refusal;
    } cases[] = {
        {"the set read-only", [this] { QFile::setPermissions(set, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther); },
         {"数据库文件 " + QDir::toNativeSeparators(set)
          + " 是只读的，本系统无法写入，请给当前用户该文件的写入权限后重新启动本系统。\r\n\r\n系统将退出！"}},
        {"what a read-only read left beside it", [this] { LeaveWhatAReadOnlyReadLeft(set); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        if (!c.refusal.isEmpty()) {
            const auto refused = StartAsTheClerk();
            EXPECT_FALSE(refused->Started());
            EXPECT_EQ(refused->Finish(), 1);
            EXPECT_EQ(refused->Shown(), c.refusal);
            EXPECT_EQ(SideFiles(), QStringList());
            QFile::setPermissions(set, QFile::permissions(set) | QFile::WriteOwner);
        }
        const auto next = StartAsTheClerk();
        EXPECT_TRUE(next->Started());
        EXPECT_EQ(next->Shown(), QStringList()) << "shown before the login";
        EXPECT_EQ(next->Finish(), 0);
        EXPECT_EQ(SideFiles(), QStringList());
    }
}

} // namespace
