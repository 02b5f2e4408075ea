/*
 * Runs batches of production postings through a helper that kills the program during them, for
 * receipts, returns, assemblies, scrap and plans. The documents are written first, unapproved, and
 * the batch is passed as command strings whose order matters, since a withdrawal needs an approval
 * before it. The final checks read what the complete batch has left in the books.
 */
#include "KilledBatch.h"
#include "PlanFixture.h"
#include "ScFixture.h"
#include <vector>

namespace {

// A program killed in the middle of its production postings: each document
// is posted whole or not at all, and the rest of the batch then goes through.
class TScKillTest : public TScTest {};

TEST_F(TScKillTest, ReceiptsAndReturnsArePostedAndWithdrawnWholeOrNotAtAll)
{
    struct TKind {
        QString prefix, warehouseSn;
        std::vector<TLine> lines;
    };
    // G stands on two lines of the same document, so a posting cut off between them would show as
    // half a quantity.
    const std::vector<TKind> kinds = {
        {"SC", W2, {{G, 3, 2}, {H, 2, 6}, {G, 1, 3}}},
        {"ST", W1, {{G, 1, 4}, {G, 2, 4.5}}},
    };
    for (const TKind& kind : kinds) {
        SCOPED_TRACE(kind.prefix.toStdString());
        QStringList numbers;
        for (int i = 0; i < 3; ++i)
            numbers << WriteSc(kind.prefix, kind.warehouseSn, kind.lines);
        const QString approve = "approve " + kind.prefix + " ", withdraw = "withdraw " + kind.prefix + " ";
        RunBatchKilledInEachPosting(dataModule, HomeDir(),
                                    {approve + numbers[0], approve + numbers[1], approve + numbers[2],
                                     withdraw + numbers[1], withdraw + numbers[0]});
    }
}

class TAssemblyKillTest : public TPlanTest {};

TEST_F(TAssemblyKillTest, AssembliesAndTheirScrapArePostedWholeOrNotAtAll)
{
    AddPlan("D-01");
    const QString first = Save(Pick({{P, 2, "D-01"}}));
    const QString second = Save(Pick({{P, 3, "D-01"}}));
    const QString third = Save(Pick({{P, 1}}));
    // Scrap is booked against an assembly line, so the command needs the line's id and not the
    // document number.
    const QString line = Text("select id from jxc_scjgdlb where gl_djh=?", {first});
    RunBatchKilledInEachPosting(dataModule, HomeDir(),
                                {"approve JG " + first, "approve JG " + second, "approve JG " + third,
                                 "scrap " + line + " 1", "withdraw JG " + second, "unscrap " + first + " " + P,
                                 "withdraw JG " + first});
    // Both assemblies for D-01 are withdrawn by the end; the third stays approved but has no order
    // number, so it adds nothing to the plan.
    EXPECT_EQ(PlanProgress(), "0/0/0");
}

TEST_F(TAssemblyKillTest, PlansAreApprovedAndWithdrawnWholeOrNotAtAll)
{
    // These 3 P are made for D-02 before its plan exists, and approving the plan picks them up.
    Approved({{P, 3, "D-02"}});
    const QString first = SavePlan(PlanPick(P, 10), "D-02");
    const QString second = SavePlan(PlanPick(P, 5), "D-03");
    RunBatchKilledInEachPosting(dataModule, HomeDir(),
                                {"approve PL " + first, "approve PL " + second, "withdraw PL " + first,
                                 "approve PL " + first});
    // The first plan is approved twice with a withdrawal between, and must still show 3 made, not
    // 6. Nothing was made for D-03, hence 0.
    EXPECT_EQ(Text("select group_concat(s,' ') from (select jg_status||'/'||(jg_scsl+0) as s from jxc_plan "
                   "join jxc_planlb using(gl_djh) order by jxc_plan.id)"),
              "1/3 1/0");
}

} // namespace
