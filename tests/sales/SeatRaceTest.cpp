#include "BooksFixture.h"
#include "RaceFixture.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/DocumentBook.h"
#include "sales/SalesKinds.h"
#include <QStringList>
#include <map>

namespace {

constexpr auto kDate = "2026-02-05";

// The number each seat's window shows for a sale it drafts under a number
// first drawn by both ("line" may renumber it, as a scan does).
std::map<QString, QString>& DraftNumbers()
{
    static std::map<QString, QString> numbers;
    return numbers;
}

QString& DraftNumber(const QString& drawn)
{
    QString& number = DraftNumbers()[drawn];
    if (number.isEmpty())
        number = drawn;
    return number;
}

// "line <drawn number> <goods>": a scanned line of the seat's draft; "save
// <drawn number>": the seat saves its draft at its own lines' total.
const bool kLineCommand = AddRaceCommand(QStringLiteral("line"), [](const QStringList& c) {
    QString& number = DraftNumber(c[1]);
    number = AddScannedGoods(SalesKind(), number, kDate, c[2], 10);
    return true;
});
const bool kSaveCommand = AddRaceCommand(QStringLiteral("save"), [](const QStringList& c) {
    const QString number = DraftNumber(c[1]);
    const double due = OwnLinesTotal(SalesKind(), number);
    return !SaveDraft(SalesKind(), {number, kDate, "100001", "100001", "100001", "", due, due, 1}).isEmpty();
});

class SeatRaceTest : public TRaceTest<TBooksFixture> {
protected:
    void PrepareBooks() override
    {
        for (const char* goods : {"G1", "G2", "G3", "G4", "G5"})
            AddGoods(goods);
    }
};

// One login on two seats: both programs draft a sale under the number they
// both drew, entering their lines in turn, and save at the same moment. Each
// saved sale holds exactly the lines its own seat entered, at their total.
TEST_F(SeatRaceTest, TwoSeatsOfOneLoginSavingOneNumberEachSaveOnlyTheirOwnLines)
{
    for (int round = 0; round < kRaceRounds; ++round) {
        const QString drawn = DrawDocNo(SalesKind(), kDate);
        for (const auto& [seat, goods] : {std::pair{first.get(), "G1"}, {second.get(), "G4"}, {first.get(), "G2"},
                                          {second.get(), "G5"}, {first.get(), "G3"}}) {
            seat->Send(QStringLiteral("line %1 %2").arg(drawn, goods));
            ASSERT_EQ(seat->Answer(), "ok");
        }
        const TRaceAnswers saved = Race("save " + drawn);
        ASSERT_EQ(saved.Done(), 2) << saved.Problem().toStdString();
        EXPECT_EQ(Text("select group_concat(x,' ') from (select a.ls_yfje||':'||(select group_concat(g_sn,',') from "
                       "(select g_sn from jxc_lsxssp b where b.gl_djh=a.gl_djh order by g_sn)) as x from jxc_lsxsd a "
                       "where a.gl_djh>=? order by x)",
                       {drawn}),
                  "20:G4,G5 30:G1,G2,G3")
            << round;
        EXPECT_EQ(Text("select count(*) from jxc_lsxssp where gl_djh not in (select gl_djh from jxc_lsxsd)"), "0");
    }
}

} // namespace
