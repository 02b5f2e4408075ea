#include "BooksFixture.h"
#include "RaceChild.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/tools/DbCopy.h"
#include <QDir>
#include <QTemporaryDir>

// Clerks starting the program on a new shared home at the same moment (a
// firm's first morning): the first start of a home makes what is missing (the
// data folder, the default set, the catalogue, the seats), and two starts
// making it together never meet in the same file.
namespace {

using TRun = TRaceChild::TRun;

constexpr int kRounds = 4;

using SharedHomeStartTest = TBooksFixture;

TEST_F(SharedHomeStartTest, TwoFirstStartsOfANewHomeTogetherBothStartOnOneWholeSet)
{
    const QString set = F_DataModule->ADOConn.Path();
    F_DataModule->ADOConn.Close();
    const struct {
        const char* name;
        bool setCopiedIn;
    } cases[] = {{"an empty home", false}, {"a home with a set copied in", true}};
    for (const auto& c : cases) {
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            QTemporaryDir home;
            if (c.setCopiedIn) {
                ASSERT_TRUE(QDir().mkpath(home.filePath("data")));
                ASSERT_EQ(CopyDatabaseVerified(set, home.filePath("data/jxc.db")), "");
            }
            const auto programs = TRaceChild::StartTogether(home.path(), TRun::Program, 2);
            for (const auto& program : programs) {
                EXPECT_TRUE(program->Started()) << program->Shown().join('\n').toStdString();
                EXPECT_EQ(program->Finish(), 0);
            }
            EXPECT_EQ(QDir(home.filePath("data")).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{"codeinfo.db", "jxc.db"}));
        }
    }
}

} // namespace
