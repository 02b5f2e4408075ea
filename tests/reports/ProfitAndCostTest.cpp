#include "ReportsFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "querywindow/ClassPanel.h"
#include "querywindow/PartyPickerPanel.h"
#include "kit/DateRangeBar.h"
#include "reports/TF_Fhcb.h"
#include "reports/TF_Jxchz.h"
#include "reports/TF_Xsmltj.h"
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Gross profit and delivery cost over the fixture's month, goods bought at 8.
class ProfitAndCostTest : public TReportsFixture {
protected:
    void SetUp() override
    {
        TReportsFixture::SetUp();
        Receipt({"2021-03-01", "100001", "300001", {{"0101", 100, 8}, {"0102", 100, 8}}});
    }
    // The figures of the current row, rounded to cents.
    static QStringList Figures(TQuery& q, const QStringList& fields)
    {
        QStringList out;
        for (const QString& f : fields)
            out << QString::number(RoundTo(q.FieldByName(f).AsFloat(), 2));
        return out;
    }
    static void Summary(TQueryWindow& w)
    {
        w.rHzb->click();
        ASSERT_TRUE(w.summaryGrid->isVisibleTo(&w));
    }
};

TEST_F(ProfitAndCostTest, GrossProfitOfSalesReturnsAndGifts)
{
    const QString sale = Sale({"2021-03-02", "100001", "200001", {{"0101", 10, 12}}});
    const QString back = SalesReturn({"2021-03-03", "100001", "200001", {{"0101", 2, 12}}});
    const QString gift = Sale({"2021-03-04", "100001", "200001", {{"0102", 1.5, 0}}});
    TF_Xsmltj& w = Open(F_Xsmltj);
    const QStringList detail{"gl_zje", "glcbj", "xslr", "lrl"};
    const struct {
        const QString& number;
        QStringList figures;
    } rows[] = {{sale, {"120", "80", "40", "33.33"}}, {back, {"-24", "-16", "-8", "33.33"}}, {gift, {"0", "12", "-12", "0"}}};
    for (const auto& r : rows) {
        ASSERT_TRUE(w.Query().Locate("gl_djh", {r.number}));
        EXPECT_EQ(Figures(w.Query(), detail), r.figures) << r.number.toStdString();
    }
    EXPECT_EQ(Values(*w.grid, "gl_djh"), QStringList({gift, back, sale})); // newest posting first
    Summary(w);
    TQuery& sums = w.summaryGrid->Query();
    ASSERT_TRUE(sums.Locate("g_sn", {"0101"}));
    EXPECT_EQ(Figures(sums, {"glzcb", "zsl", "zje", "zlr", "lrl"}), QStringList({"64", "8", "96", "32", "33.33"}));
    EXPECT_EQ(sums.FieldByName("kh_name").AsString(), "城西便利店");
    // The kind filter acts on the detail view only; the document view too.
    w.SetKindFilter("xt");
    EXPECT_EQ(sums.RecordCount(), 2);
    w.btn_ChaKanClick();
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(ProfitAndCostTest, DeliveryCostNetsReturnsAndKeepsNamesakesApart)
{
    AddCustomer("200002", "王五");
    AddCustomer("200003", "王五");
    ExecSqlText("insert into jxc_dept (de_sn,de_name) values ('200002','王五')");
    Sale({"2021-03-02", "100001", "200001", {{"0101", 10, 12}}});
    SalesReturn({"2021-03-03", "100001", "200001", {{"0101", 3, 12}}});
    Sale({"2021-03-04", "100001", "200002", {{"0102", 10, 12}}});
    Sale({"2021-03-04", "100001", "200003", {{"0102", 4, 12}}});
    const QString issue = DeptIssue("2021-03-05", "100001", {{"0102", 2, 8}});
    ExecSqlText("update jxc_goodslist set ghs_sn='200002',ghs_name='王五' where gl_djh=?", {issue});
    TF_Fhcb& w = Open(F_Fhcb);
    // A department issue: its price and amount at cost, no cost columns of its own.
    ASSERT_TRUE(w.Query().Locate("gl_djh", {issue}));
    EXPECT_EQ(Figures(w.Query(), {"gl_dj", "gl_zje"}), QStringList({"8", "16"}));
    EXPECT_EQ(w.Query().FieldByName("zje").AsFloat(), 0);
    Summary(w);
    const auto groups = [&w] {
        const QStringList goods = Values(*w.summaryGrid, "g_sn"), names = Values(*w.summaryGrid, "ghs_name"),
                          codes = Values(*w.summaryGrid, "ghs_sn"), qty = Values(*w.summaryGrid, "zsl"),
                          cost = Values(*w.summaryGrid, "zje");
        QStringList out;
        for (int r = 0; r < goods.size(); ++r)
            out << goods[r] + " " + names[r] + " " + codes[r] + " " + QString::number(qty[r].toDouble()) + " " +
                       QString::number(cost[r].toDouble());
        out.sort();
        return out;
    };
    // The two customers named 王五 and the department of that name stay apart,
    // the customers' rows told apart by their codes.
    EXPECT_EQ(groups(), QStringList({"0101 城西便利店 200001 7 56", "0102 王五 200002 10 80", "0102 王五 200002 2 0",
                                     "0102 王五 200003 4 32"}));
    // A picked counterpart keeps its own side only, though the code is shared.
    const struct {
        const char* key;
        QStringList rows;
    } picks[] = {{"200002", {"0102 王五 200002 10 80"}}, {"d200002", {"0102 王五 200002 2 0"}}};
    for (const auto& p : picks) {
        PickCounterpart(w, p.key, "kh_sn");
        w.Search();
        EXPECT_EQ(groups(), p.rows) << p.key;
    }
}

TEST_F(ProfitAndCostTest, CostFiguresNeedBothRights)
{
    Sale({"2021-03-02", "100001", "200001", {{"0101", 10, 12}}});
    const struct {
        bool cost;
        bool shown;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        UsePriceRights(c.cost, true);
        TF_Xsmltj& profit = Open(F_Xsmltj);
        for (const char* f : {"gl_cbj", "glcbj", "xslr"})
            EXPECT_EQ(profit.grid->ColumnVisible(f), c.shown) << f;
        for (const char* f : {"glzcb", "zlr"})
            EXPECT_EQ(profit.summaryGrid->ColumnVisible(f), c.shown) << f;
        EXPECT_TRUE(profit.grid->ColumnVisible("lrl"));
        EXPECT_EQ(profit.findChild<QPushButton*>("btn_Prin")->isEnabled(), c.shown);
        TF_Fhcb& cost = Open(F_Fhcb);
        EXPECT_EQ(cost.grid->ColumnVisible("zje"), c.shown);
        EXPECT_EQ(cost.summaryGrid->ColumnVisible("zje"), c.shown);
        EXPECT_EQ(cost.grid->ColumnVisible("gl_zje"), c.shown);
        EXPECT_EQ(cost.findChild<QPushButton*>("btn_Prin")->isEnabled(), c.shown);
    }
}

TEST_F(ProfitAndCostTest, ProfitListsCustomersOnlyAndMatchesTheExactClass)
{
    ExecSqlText("insert into jxc_goodsclass (gc_name,gc_pid,gc_cid,gc_sn,gc_jm,gc_key) values ('粮食',2,3,'1000001','LS',3)");
    ExecSqlText("update jxc_goods set gc_sn='1000001' where g_sn='0102'");
    Sale({"2021-03-02", "100001", "200001", {{"0101", 1, 12}, {"0102", 1, 12}}});
    TF_Xsmltj& w = Open(F_Xsmltj);
    const QStringList keys = Values(*w.partyPanel->grid, "kh_sn");
    EXPECT_TRUE(keys.contains("200001"));
    EXPECT_TRUE(keys.filter(QRegularExpression("^d")).isEmpty()) << keys.join(' ').toStdString();
    w.ShowClassPanel();
    ASSERT_TRUE(w.classPanel->Select("1000"));
    w.classPanel->btnOk2->click();
    EXPECT_EQ(Values(*w.grid, "g_sn"), QStringList({"0101"}));
    // A class only selected in the tree and left with 退出 changes nothing: the
    // search keeps the class shown (the design followed the tree's row).
    w.ShowClassPanel();
    ASSERT_TRUE(w.classPanel->Select("1000001"));
    w.classPanel->btnExit2->click();
    w.btnSearch->click();
    EXPECT_EQ(w.tsplb->text(), "默认类别");
    EXPECT_EQ(Values(*w.grid, "g_sn"), QStringList({"0101"}));
    // The keyword looks in the warehouse's name.
    w.tKey->setText("分仓");
    w.btnSearch->click();
    EXPECT_TRUE(w.Query().IsEmpty());
}

// Over a long range the summaries read the ledger whole through the statistics
// index, in goods order and without visiting a row: found row by row through
// the date index, half a million sales cost seconds more.
TEST_F(ProfitAndCostTest, SummariesOfALongRangeReadTheStatisticsIndex)
{
    const TDateRange allTime{QDate(2000, 1, 1), QDate(9999, 12, 31)};
    TF_Jxchz& stock = Open(F_Jxchz);
    stock.dates->SetRange(allTime);
    stock.Search();
    TF_Xsmltj& profit = Open(F_Xsmltj);
    TF_Fhcb& cost = Open(F_Fhcb);
    // The profit and cost summaries also group in the index's order, sorting no
    // row (进销存汇总表 groups the far fewer rows it has summed per goods).
    const struct {
        const char* name;
        TQuery* q;
        bool groupedInIndexOrder;
    } statements[] = {{"进销存汇总表", &stock.Query(), false},
                      {"销售毛利统计表", &profit.summaryGrid->Query(), true},
                      {"发货成本统计", &cost.summaryGrid->Query(), true}};
    for (TQueryWindow* w : {static_cast<TQueryWindow*>(&profit), static_cast<TQueryWindow*>(&cost)}) {
        Summary(*w);
        w->dates->SetRange(allTime);
        w->Search();
    }
    for (const auto& [name, q, groupedInIndexOrder] : statements) {
        const QString plan = QueryPlan(q->Sql(), q->Params());
        EXPECT_TRUE(plan.contains("SCAN a USING COVERING INDEX ix_jxc_goodslist_g_sn_ghs_sn_gl_flag")) << name << ": " << plan.toStdString();
        if (groupedInIndexOrder)
            EXPECT_FALSE(plan.contains("TEMP B-TREE FOR GROUP BY")) << name << ": " << plan.toStdString();
    }
}

// The detail views read the ledger first, through the date index, and sort
// nothing inside SQLite, with or without statistics. With the statistics of a
// million-row ledger SQLite led with the warehouses and goods and walked the
// ledger's goods index once per pair, then sorted every column of every row:
// a third of a second on an empty month, seconds over all time.
TEST_F(ProfitAndCostTest, DetailViewsReadTheLedgerFirstThroughTheDateIndex)
{
    // The later posting carries the earlier date: the date index finds it first.
    const QString first = Sale({"2021-03-05", "100001", "200001", {{"0101", 1, 12}}});
    const QString later = Sale({"2021-03-02", "100001", "200001", {{"0102", 1, 12}}});
    TF_Xsmltj& profit = Open(F_Xsmltj);
    TF_Fhcb& cost = Open(F_Fhcb);
    const TDateRange ranges[] = {{QDate(2030, 1, 1), QDate(2030, 1, 31)}, {QDate(2000, 1, 1), QDate(9999, 12, 31)}};
    const auto expectLedgerFirst = [&](const char* books) {
        for (TQueryWindow* w : {static_cast<TQueryWindow*>(&profit), static_cast<TQueryWindow*>(&cost)})
            for (const TDateRange& range : ranges) {
                w->dates->SetRange(range);
                w->Search();
                const QString plan = QueryPlan(w->Query().Sql(), w->Query().Params());
                const std::string where = w->windowTitle().toStdString() + " " + books + ": " + plan.toStdString();
                EXPECT_TRUE(plan.startsWith("SEARCH a USING INDEX ix_jxc_goodslist_gl_kdrq")) << where;
                EXPECT_FALSE(plan.contains("TEMP B-TREE")) << where;
            }
    };
    expectLedgerFirst("without statistics");
    ExecSqlText("analyze");
    ExecSqlText("delete from sqlite_stat1");
    ExecSqlText("insert into sqlite_stat1 values ('jxc_goodslist','ix_jxc_goodslist_sold','550960 111 23 2'),"
                "('jxc_goodslist','ix_jxc_goodslist_gl_kdrq','1000000 548'),"
                "('jxc_goodslist','ix_jxc_goodslist_g_sn_ck_sn_gl_kdrq_id','1000000 200 41 1 1'),"
                "('jxc_ckxx',null,'5'),('jxc_goodsclass',null,'2'),"
                "('jxc_goods','ix_jxc_goods_g_sn','5001 1')");
    ExecSqlText("analyze sqlite_schema");
    expectLedgerFirst("with a million rows' statistics");
    // Each lists the newest posting first.
    for (TQueryWindow* w : {static_cast<TQueryWindow*>(&profit), static_cast<TQueryWindow*>(&cost)})
        EXPECT_EQ(Values(*w->grid, "gl_djh"), QStringList({later, first})) << w->windowTitle().toStdString();
}

} // namespace
