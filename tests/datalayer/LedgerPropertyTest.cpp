/*
 * Posts and withdraws stock documents in random but repeatable sequences and checks that the books
 * stay consistent. Three tests draw one operation per step, run it through the posting, approval
 * and withdrawal functions and then check the ledger; the fourth approves each draft under two
 * walk orders and compares checksums. The fixture's generator is the one source of chance. Comm
 * settings and the posting walk are shared state, so they have to be set before the postings that
 * depend on them.
 */
#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/HeldQty.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/imports/SheetImport.h"
#include "datalayer/tools/PeriodClose.h"
#include "datalayer/tools/StockTools.h"
#include "datalayer/withdrawal/Withdrawal.h"
#include "documents/BilledDocumentBook.h"
#include "documents/DocumentBook.h"
#include "documents/StockDocumentBook.h"
#include "documentwindow/DocumentLineImport.h"
#include "datalayer/postings/PlanApproval.h"
#include "production/PlanBook.h"
#include "purchasing/PurchaseKinds.h"
#include "stock/DeptBook.h"
#include "stock/DeptKinds.h"
#include <cmath>
#include <map>
#include <random>
#include <QByteArray>
#include <QChar>

namespace {

class LedgerPropertyTest : public TBooksFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        TBooksFixture::SetUp();
        AddWarehouse("100002", "分仓库");
        for (const char* g : {"G1", "G2", "G3"})
            AddGoods(g);
        // Refusals instead of questions, and no confirmation: the sequence runs unattended.
        Comm::Param_cs_kc = "0";
        Comm::ModeFlag = "kcpd";
    }

    // Adding, removing or reordering a draw changes everything drawn after it. The C++ standard
    // fixes the output of mt19937 but not that of uniform_int_distribution, so a seed may give
    // another sequence with another standard library.
    std::mt19937 rng{GetParam()};
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    QString Goods() { return QString("G%1").arg(Pick(1, 3)); }
    QString Warehouse() { return Pick(0, 1) ? "100001" : "100002"; }
    QString Date() { return QString("2026-01-%1").arg(Pick(1, 28), 2, 10, QChar('0')); }
    double Price() { return Pick(100, 2000) / 100.0; }
    // Only three goods exist here, so a document can carry the same goods on several lines. Braces
    // evaluate left to right, which fixes the order of the draws.
    std::vector<TLine> Lines(int most, int qty)
    {
        std::vector<TLine> lines;
        for (int i = Pick(1, most); i > 0; --i)
            lines.push_back({Goods(), double(Pick(1, qty)), Price()});
        return lines;
    }

    // The books are sound and the stock check lists nothing.
    void ExpectSoundAndNothingToCheck(int step)
    {
        const QStringList problems = CheckLedgerInvariants();
        ASSERT_TRUE(problems.isEmpty()) << "step " << step << ":\n" << problems.join('\n').toStdString();
        ASSERT_TRUE(ListStockDifferences("", "-1").empty()) << "step " << step;
    }
};

TEST_P(LedgerPropertyTest, RandomSequencesKeepTheBooksSound)
{
    // Keyed by the first two letters of a document number. at() throws on an absent prefix, so a
    // new kind of document in the sequence needs an entry here.
    const std::map<QString, void (*)(const QString&)> withdraw = {
        {"CJ", WithdrawPurchaseReceipt}, {"CT", WithdrawPurchaseReturn}, {"XS", WithdrawSales},
        {"XT", WithdrawSalesReturn},     {"DB", WithdrawTransfer},
    };
    std::vector<QString> posted;
    int withdrawn = 0;
    for (int step = 0; step < 60; ++step) {
        const int op = Pick(0, 9);
        QString done;
        if (op <= 2)
            done = Receipt({Date(), Warehouse(), "", Lines(3, 20), -1, -1, Pick(0, 1)});
        else if (op == 3)
            done = PurchaseReturn({Date(), Warehouse(), "", Lines(1, 5)});
        else if (op <= 5)
            done = Sale({Date(), Warehouse(), "", Lines(2, 10), -1, 0, 1});
        else if (op == 6)
            done = SalesReturn({Date(), Warehouse(), "", Lines(1, 3)});
        else if (op == 7)
            done = Transfer(Date(), "100001", "100002", {{Goods(), double(Pick(1, 5))}});
        else if (!posted.empty()) {
            const size_t i = size_t(Pick(0, int(posted.size()) - 1));
            // The withdraw functions return nothing and report through this shared variable; left
            // uncleared, an earlier ok could be counted for a refused withdrawal.
            Comm::WithdrawResult.clear();
            withdraw.at(posted[i].left(2))(posted[i]);
            if (Comm::WithdrawResult == "ok") {
                posted.erase(posted.begin() + qsizetype(i));
                ++withdrawn;
            }
        }
        if (!done.isEmpty())
            posted.push_back(done);
        const QStringList problems = CheckLedgerInvariants();
        ASSERT_TRUE(problems.isEmpty()) << "step " << step << ":\n" << problems.join('\n').toStdString();
    }
    EXPECT_GT(withdrawn, 0) << "the sequence withdrew nothing";
    // Taken before the replay, which works on the same database: equal sums afterwards mean it
    // arrived at the same contents, and the count above zero that it had work to do.
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_GT(ReplayStockLedger(), 0);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before) << "replaying the whole ledger reproduces every row";
}

// Quantities of one to three decimals, sums such as 0.1 + 0.2 and sales that
// empty a warehouse exactly: the books stay sound, the stock check lists
// nothing and a synchronisation of every stock row writes nothing.
TEST_P(LedgerPropertyTest, DecimalQuantitiesLeaveNothingToCheckOrSynchronise)
{
    Comm::QtyDecimals = 3;
    auto qty = [this] {
        // The scale is 10, 100 or 1000 and the result ends at 5: with 100, a pick of 1 to 500
        // gives 0.01 to 5.00.
        const double scale = std::pow(10.0, Pick(1, 3));
        return Pick(1, int(5 * scale)) / scale;
    };
    const std::map<QString, void (*)(const QString&)> withdraw = {
        {"CJ", WithdrawPurchaseReceipt}, {"XS", WithdrawSales}, {"XT", WithdrawSalesReturn}, {"DB", WithdrawTransfer}};
    std::vector<QString> posted;
    for (int step = 0; step < 60; ++step) {
        const QString g = Goods();
        const QString w = Warehouse();
        const double stock = StockQty(g, w);
        // When the condition beside op fails, as for 3 without stock, no other branch matches and
        // the step just runs the checks.
        const int op = Pick(0, 7);
        QString done;
        if (op == 0) // 0.1 + 0.2 in one receipt
            done = Receipt({Date(), w, "", {{g, 0.1, Price()}, {g, 0.2, Price()}}});
        else if (op <= 2)
            done = Receipt({Date(), w, "", {{g, qty(), Price()}}});
        else if (op == 3 && stock > 0) // the warehouse emptied exactly
            done = Sale({Date(), w, "", {{g, stock, Price()}}, -1, 0, 1});
        else if (op == 4)
            done = Sale({Date(), w, "", {{g, qty(), Price()}}, -1, 0, 1});
        else if (op == 5)
            done = SalesReturn({Date(), w, "", {{g, qty(), Price()}}});
        else if (op == 6 && StockQty(g, "100001") > 0) {
            // Capped at what the source warehouse holds: a draw of 2.5 against a stock of 0.3
            // moves 0.3. A refused transfer has its number cleared, so no later step tries to
            // withdraw a draft.
            done = WriteTransfer(Date(), "100001", "100002", {{g, std::min(qty(), StockQty(g, "100001")), 0}});
            if (!ApproveStockDocument(TransferKind(), done))
                done.clear();
        } else if (op == 7 && !posted.empty()) {
            const size_t i = size_t(Pick(0, int(posted.size()) - 1));
            Comm::WithdrawResult.clear();
            withdraw.at(posted[i].left(2))(posted[i]);
            if (Comm::WithdrawResult == "ok")
                posted.erase(posted.begin() + qsizetype(i));
        }
        if (!done.isEmpty())
            posted.push_back(done);
        ASSERT_NO_FATAL_FAILURE(ExpectSoundAndNothingToCheck(step));
    }
    ExpectNothingToCheckOrSynchronise("2026-02-01");
}

// Quantities past the quantity decimals where they enter documents (typed,
// imported, and computed from a bill of materials and a kit of 0.25 and 1.5
// per unit for 0.75 or 1.5 units, or for a plan of up to 3 imported into an
// assembly), average changes of a pair or of every warehouse, and the
// outbound cost pass, with the months closed one after another: after every
// step the books are sound and the stock check lists nothing, a plan whose
// assembly was approved is made in full, and at the end a synchronisation
// writes nothing.
TEST_P(LedgerPropertyTest, EntriesPastTheQuantityDecimalsAverageChangesAndPassesAroundClosesKeepTheBooksSound)
{
    const TDocumentKind& receipts = PurchaseReceiptKind();
    const TDocumentKind& issues = DeptIssueDocumentKind();
    const QString dept = "100009";
    ExecSqlText("insert into jxc_dept (de_sn,de_name) values (?,'一车间')", {dept});
    AddGoods("P");
    AddGoods("K");
    // P takes 0.25 of G1 from one warehouse and 1.5 of G2 from the other; K names no warehouse, so
    // its caller supplies one. For 0.75 units of P that makes 0.1875 and 1.125, for 1.5 units
    // 0.375 and 2.25.
    ExecSqlText("insert into jxc_plxx (g_sn,pl_gsn,pl_sl,pl_note,ck_sn) values ('P','G1',0.25,'','100001'),"
                "('P','G2',1.5,'','100002'),('K','G2',0.25,'',''),('K','G3',1.5,'','')");
    int month = 1;
    // Reads month by reference, so after a close new documents are dated in the following month
    // and not in the closed one.
    auto date = [&] { return QString("2026-%1-%2").arg(month, 2, 10, QChar('0')).arg(Pick(1, 28), 2, 10, QChar('0')); };
    // Up to 20 with eight decimals.
    auto past = [this] { return Pick(1, 2000000000) / 1e8; };
    // The draft's lines must be stored already, because the total is computed from them. A failing
    // ASSERT leaves this lambda, not the test.
    auto approveReceipt = [&](const QString& number, const QString& d, const QString& w) {
        const double due = OwnLinesTotal(receipts, number);
        const QString saved = SaveDraft(receipts, {number, d, "100001", w, "100001", "", due, due, 1});
        ASSERT_TRUE(ApproveDocument(receipts, saved)) << saved.toStdString();
    };
    // Returns whether the assembly was posted, which PostAssembly signals with an empty text. The
    // sequence accepts a refusal and leaves it uncounted. The draft is checked with EXPECT because
    // ASSERT cannot be used where a value is returned.
    auto postAssembly = [&](const QString& number, const QString& d, const QString& w) {
        const TStockSaved saved = SaveBilledDraft(AssemblyBilledKind(), number, d,
                                                  {{"ck_sn", w}, {"de_sn", dept}, {"u_sn", "100001"}, {"jg_note", ""},
                                                   {"jg_checker", ""}, {"jg_chkrq", ""}});
        EXPECT_EQ(saved.refusal, "");
        return PostAssembly(saved.number).isEmpty();
    };
    // Raised on success alone and required to be above zero at the end, so each of these branches
    // is known to have worked for every seed.
    int assemblies = 0, kits = 0, plans = 0, closes = 0;
    for (int step = 0; step < 80; ++step) {
        const QString d = date();
        const QString g = Goods();
        const QString w = Warehouse();
        const int op = Pick(0, 9);
        if (op <= 1) { // typed: the quantity field takes no digit past the decimals
            const QString number = DrawDocNo(receipts, d);
            const double qty = HeldQty(past());
            const double price = Price();
            InsertLine(receipts, {number, g, price, qty, LineAmount(qty, price)});
            approveReceipt(number, d, w);
        } else if (op == 2) { // imported
            TSheetRows rows;
            rows.SetColumns({"商品编号", "商品名称", "单价", "数量", "备注"});
            // Eight fixed places carry the whole draw into the sheet. By default QString::number
            // keeps six significant digits and would turn 12.34567891 into 12.3457, losing the
            // digits this branch is about.
            rows.AddRow({g, "商品" + g, QString::number(Price()), QString::number(past(), 'f', 8), ""});
            ASSERT_EQ(StageImportRows(rows, {}), 0);
            approveReceipt(ImportStagedLines(receipts, DrawDocNo(receipts, d), d), d, w);
        } else if (op == 3 && StockQty(g, w) >= 1) {
            // Whole units: a stock of 7.3 sells 7 and leaves the fraction. The guard keeps the
            // quantity from being zero.
            Sale({d, w, "", {{g, std::floor(StockQty(g, w)), Price()}}, -1, 0, 1});
        } else if (op == 4) { // a bill of materials
            const TBilledKind& kind = AssemblyBilledKind();
            ASSERT_EQ(StageBilledProduct(kind, "P", {Pick(0, 1) ? 1.5 : 0.75, 0, "", d}), "");
            assemblies += postAssembly(MoveBasketIntoDraft(kind, ProposeBilledNumber(kind, d), d), d, w) ? 1 : 0;
        } else if (op == 5) { // a kit
            const double qty = Pick(0, 1) ? 1.5 : 0.75;
            // A kit short of a component is skipped before a number is drawn or a line added;
            // continue also passes over the check below.
            if (!ShortKitComponent("K", qty, w).isEmpty())
                continue;
            const QString number = AddKitComponents(DrawDocNo(issues, d), d, "K", qty, w);
            const QString saved = SaveStockDraft(
                issues, {number, d, "100001", "", {{"ck_sn", w}, {"de_sn", dept}, {"ly_zje", OwnLinesTotal(issues, number)}}});
            kits += ApproveStockDocument(DeptIssueKind(), saved) ? 1 : 0;
        } else if (op == 6) {
            ASSERT_TRUE(ChangeAverageCost(g, Pick(0, 1) ? w : "-1", Price()));
        } else if (op == 7) {
            ASSERT_GE(SyncOutboundCost(QString("2026-%1-01").arg(month, 2, 10, QChar('0')), "-1", Pick(0, 1)), 0);
        } else if (op == 8 && month < 12) {
            // The 28th is the last day date() can give: January closes at 2026-01-28 and the next
            // period starts at 2026-02-01. December stays open, as month + 1 would be 13.
            ASSERT_EQ(ClosePeriod(QString("2026-%1-28").arg(month, 2, 10, QChar('0')),
                                  QString("2026-%1-01").arg(month + 1, 2, 10, QChar('0'))),
                      "");
            ++month;
            ++closes;
        } else if (op == 9) { // a plan, typed at the quantity decimals, imported into an assembly
            const TBilledKind& kind = PlanBilledKind();
            ASSERT_EQ(StageBilledProduct(kind, "P", {Pick(1, 300) / 100.0, 0, ""}), "");
            const TStockSaved plan = SavePlanDraft(MoveBasketIntoDraft(kind, ProposeBilledNumber(kind, d), d), d,
                                                   {QString("D-%1").arg(step), d, dept, "100001", ""});
            ASSERT_EQ(plan.refusal, "");
            ASSERT_EQ(ApprovePlan(plan.number), "");
            const TStockSaved imported = ImportPlanIntoAssembly(plan.number, d);
            ASSERT_EQ(imported.refusal, "");
            if (postAssembly(imported.number, d, w)) {
                ++plans;
                // Counts the plan's rows whose two quantities still differ. Rounding to six places
                // keeps the binary remainders of sums from counting as a difference.
                EXPECT_EQ(Text("select count(*) from jxc_planlb where gl_djh=? and round(jg_scsl,6)<>round(jg_sl,6)",
                               {plan.number}),
                          "0");
                EXPECT_EQ(Text("select count(*) from jxc_planpl where gl_djh=? and round(pl_jgzsl,6)<>round(pl_zsl,6)",
                               {plan.number}),
                          "0")
                    << "step " << step;
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSoundAndNothingToCheck(step));
    }
    EXPECT_GT(assemblies, 0);
    EXPECT_GT(kits, 0);
    EXPECT_GT(plans, 0);
    EXPECT_GT(closes, 0);
    ExpectNothingToCheckOrSynchronise("2027-01-01");
}

// The books after approving a document with the given walk order, the log
// (which carries the time) left out.
QByteArray BooksAfter(bool (*approve)(const QString&), const QString& docNo, TPostingWalk walk)
{
    SetPostingWalk(walk);
    const bool posted = approve(docNo);
    // The walk outlives this call, so PerGoods is put back at once and later postings do not run
    // in the other order.
    SetPostingWalk(TPostingWalk::PerGoods);
    EXPECT_TRUE(posted) << docNo.toStdString();
    ExecSqlText("delete from jxc_log");
    return DatabaseChecksum(F_DataModule->ADOConn);
}

// Each draft is approved twice from the same starting books: line by line in a transaction that is
// undone, then goods by goods to stay. The books therefore grow from step to step, and each
// comparison starts from a richer ledger.
TEST_P(LedgerPropertyTest, WalkingEachGoodsOnceGivesTheBooksOfAWalkAfterEveryLine)
{
    // Never stocked, at an average of its own: its first rows may carry that average.
    AddGoods("G4", "", 7.5);
    for (int step = 0; step < 40; ++step) {
        Comm::Param_cs_cs009 = Pick(0, 4) ? "0" : "1";
        TDoc doc{Date(), Warehouse(), "", {}};
        // Five or more lines over four goods must repeat one, which is where the two walks can
        // differ. Quantities start at 0, so empty lines can occur.
        for (int i = Pick(2, 8); i > 0; --i)
            doc.lines.push_back({QString("G%1").arg(Pick(1, 4)), double(Pick(0, 20)), Price()});
        const int kind = Pick(0, 3);
        const QString no = kind == 0 ? WriteReceipt(doc)
            : kind == 1              ? WritePurchaseReturn(doc)
            : kind == 2              ? WriteSale(doc)
                                     : WriteSalesReturn(doc);
        // Has to list the kinds in the same order as the writers above, or a draft would go to the
        // wrong approval.
        bool (*const approve)(const QString&) = kind == 0 ? ApprovePurchaseReceipt
            : kind == 1                                   ? ApprovePurchaseReturn
            : kind == 2                                   ? ApproveSales
                                                          : ApproveSalesReturn;
        QByteArray perLine;
        {
            // Nothing commits this, so the approval is undone when the block ends and the same
            // draft can be approved again. perLine is declared outside to outlive the block.
            TTransaction undone;
            perLine = BooksAfter(approve, no, TPostingWalk::PerLine);
        }
        ASSERT_EQ(BooksAfter(approve, no, TPostingWalk::PerGoods), perLine) << "step " << step << ", " << no.toStdString();
    }
    ExpectSoundBooks();
}

// Four seeds and four tests make sixteen runs. A new seed must also yield at least one withdrawal,
// assembly, kit, plan and close, or the counters fail.
INSTANTIATE_TEST_SUITE_P(Seeds, LedgerPropertyTest, ::testing::Values(1u, 7u, 2026u, 31337u));

} // namespace
