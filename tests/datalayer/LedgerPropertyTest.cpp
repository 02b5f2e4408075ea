#include "BooksFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/tools/LedgerCheck.h"
#include "datalayer/postings/Postings.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Transaction.h"
#include "datalayer/postings/StockLedger.h"
#include "datalayer/postings/StockPostings.h"
#include "datalayer/tools/StockTools.h"
#include "datalayer/withdrawal/Withdrawal.h"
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

    std::mt19937 rng{GetParam()};
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    QString Goods() { return QString("G%1").arg(Pick(1, 3)); }
    QString Warehouse() { return Pick(0, 1) ? "100001" : "100002"; }
    QString Date() { return QString("2026-01-%1").arg(Pick(1, 28), 2, 10, QChar('0')); }
    double Price() { return Pick(100, 2000) / 100.0; }
    std::vector<TLine> Lines(int most, int qty)
    {
        std::vector<TLine> lines;
        for (int i = Pick(1, most); i > 0; --i)
            lines.push_back({Goods(), double(Pick(1, qty)), Price()});
        return lines;
    }
};

TEST_P(LedgerPropertyTest, RandomSequencesKeepTheBooksSound)
{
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
        const QStringList problems = CheckLedgerInvariants();
        ASSERT_TRUE(problems.isEmpty()) << "step " << step << ":\n" << problems.join('\n').toStdString();
        ASSERT_TRUE(ListStockDifferences("", "-1").empty()) << "step " << step;
    }
    std::vector<TStockDifference> every;
    TStatement st(F_DataModule->ADOConn, "select g_sn,ck_sn,kc_sl from jxc_kcsp");
    while (st.Step())
        every.push_back({st.Text(0), st.Text(1), "", st.Value(2).toDouble(), 0, 0});
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    EXPECT_EQ(SynchroniseStock(every, TStockSyncMode::StockToLedger, "2026-02-01"), 0);
    EXPECT_EQ(SynchroniseStock(every, TStockSyncMode::LedgerToStock, "2026-02-01"), 0);
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before) << "a synchronisation of sound books writes nothing";
}

// The books after approving a document with the given walk order, the log
// (which carries the time) left out.
QByteArray BooksAfter(bool (*approve)(const QString&), const QString& docNo, TPostingWalk walk)
{
    SetPostingWalk(walk);
    const bool posted = approve(docNo);
    SetPostingWalk(TPostingWalk::PerGoods);
    EXPECT_TRUE(posted) << docNo.toStdString();
    ExecSqlText("delete from jxc_log");
    return DatabaseChecksum(F_DataModule->ADOConn);
}

TEST_P(LedgerPropertyTest, WalkingEachGoodsOnceGivesTheBooksOfAWalkAfterEveryLine)
{
    // Never stocked, at an average of its own: its first rows may carry that average.
    AddGoods("G4", "", 7.5);
    for (int step = 0; step < 40; ++step) {
        Comm::Param_cs_cs009 = Pick(0, 4) ? "0" : "1";
        TDoc doc{Date(), Warehouse(), "", {}};
        for (int i = Pick(2, 8); i > 0; --i)
            doc.lines.push_back({QString("G%1").arg(Pick(1, 4)), double(Pick(0, 20)), Price()});
        const int kind = Pick(0, 3);
        const QString no = kind == 0 ? WriteReceipt(doc)
            : kind == 1              ? WritePurchaseReturn(doc)
            : kind == 2              ? WriteSale(doc)
                                     : WriteSalesReturn(doc);
        bool (*const approve)(const QString&) = kind == 0 ? ApprovePurchaseReceipt
            : kind == 1                                   ? ApprovePurchaseReturn
            : kind == 2                                   ? ApproveSales
                                                          : ApproveSalesReturn;
        QByteArray perLine;
        {
            TTransaction undone;
            perLine = BooksAfter(approve, no, TPostingWalk::PerLine);
        }
        ASSERT_EQ(BooksAfter(approve, no, TPostingWalk::PerGoods), perLine) << "step " << step << ", " << no.toStdString();
    }
    ExpectSoundBooks();
}

INSTANTIATE_TEST_SUITE_P(Seeds, LedgerPropertyTest, ::testing::Values(1u, 7u, 2026u, 31337u));

} // namespace
