#include "ReportsFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/NumText.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "querywindow/ClassPanel.h"
#include "reports/TF_Jxchz.h"
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <array>

namespace {

// The period is the fixture's month so far, 2021-03-01 .. 2021-03-10.
class StockSummaryTest : public TReportsFixture {
protected:
    using TFigures = std::array<double, 8>; // 上期结存, 本期入库, 本期出库, 期末存量: quantity and amount each

    static TFigures Row(TF_Jxchz& w, const QString& goods)
    {
        TFigures f{};
        if (!w.Query().Locate("g_sn", {goods}))
            return {-1, -1, -1, -1, -1, -1, -1, -1};
        const char* fields[] = {"gl_kc", "gl_kczje", "rksl", "rkzje", "cksl", "ckzje", "glkc", "glkczje"};
        for (size_t i = 0; i < f.size(); ++i)
            f[i] = RoundTo(w.Query().FieldByName(fields[i]).AsFloat(), 6);
        return f;
    }
    static void Set(TF_Jxchz& w, bool period, bool atCost)
    {
        w.chkBq->setChecked(period);
        w.chkCbj->setChecked(atCost);
        w.btnSearch->click();
    }
};

TEST_F(StockSummaryTest, RowsAddUpFromTheLedger)
{
    for (const char* goods : {"0103", "0104", "0105"})
        AddGoods(goods);
    // 0101: bought 10 at 5 before the period, 5 at 8 and sold 3 (cost 3 × 6) in it.
    Receipt({"2021-02-20", "100001", "300001", {{"0101", 10, 5}}});
    Receipt({"2021-03-05", "100001", "300001", {{"0101", 5, 8}}});
    Sale({"2021-03-08", "100001", "200001", {{"0101", 3, 12}}});
    // 0102: a count in the period found 2 less than the book's 10.
    Receipt({"2021-02-20", "100001", "300001", {{"0102", 10, 5}}});
    StockCount("2021-03-04", "100001", {{"0102", 8, 5}});
    // 0103: 4 of 10 moved from the main warehouse to the second.
    Receipt({"2021-02-20", "100001", "300001", {{"0103", 10, 5}}});
    Transfer("2021-03-05", "100001", "100002", {{"0103", 4, 5}});
    // 0104: held in two warehouses, only the second moved in the period.
    Receipt({"2021-02-20", "100001", "300001", {{"0104", 10, 5}}});
    Receipt({"2021-02-20", "100002", "300001", {{"0104", 4, 5}}});
    Receipt({"2021-03-05", "100002", "300001", {{"0104", 6, 5}}});
    // 0105: no movement in the period.
    Receipt({"2021-01-15", "100001", "300001", {{"0105", 10, 5}}});
    // A purchase after the period.
    const QString later = Receipt({"2021-03-10", "100001", "300001", {{"0105", 1, 5}}});
    ExecSqlText("update jxc_goodslist set gl_kdrq='2021-03-11' where gl_djh=?", {later});

    TF_Jxchz& w = Open(F_Jxchz);
    EXPECT_TRUE(w.chkBq->isChecked());
    const struct {
        const char* goods;
        bool period, atCost;
        TFigures expected;
    } cases[] = {
        {"0101", true, false, {10, 50, 5, 40, 3, 36, 12, 72}},
        {"0101", true, true, {10, 50, 5, 40, 3, 18, 12, 72}},
        {"0102", true, false, {10, 50, -2, -10, 0, 0, 8, 40}},
        {"0103", true, false, {10, 50, 4, 20, 4, 20, 10, 50}},
        // The closing figures of both warehouses (the design: 10/50, the moving one's).
        {"0104", true, false, {14, 70, 6, 30, 0, 0, 20, 100}},
        {"0105", true, false, {-1, -1, -1, -1, -1, -1, -1, -1}}, // not listed: no movement
        {"0105", false, false, {10, 50, 0, 0, 0, 0, 10, 50}},   // the later purchase is outside
    };
    for (const auto& c : cases) {
        Set(w, c.period, c.atCost);
        EXPECT_EQ(Row(w, c.goods), c.expected) << c.goods << " period " << c.period << " at cost " << c.atCost;
    }
    // One warehouse: the second one's share of 0104 and of the transfer.
    Set(w, true, false);
    w.comCk->setCurrentIndex(w.comCk->findText("分仓"));
    w.btnSearch->click();
    EXPECT_EQ(Row(w, "0104"), (TFigures{4, 20, 6, 30, 0, 0, 10, 50}));
    EXPECT_EQ(Row(w, "0103"), (TFigures{0, 0, 4, 20, 0, 0, 4, 20}));
    EXPECT_EQ(w.Query().RecordCount(), 2);
    EXPECT_EQ(w.grid->FooterText("g_sn"), "记录数：");
    EXPECT_EQ(w.grid->FooterText("g_name"), "2");
}

TEST_F(StockSummaryTest, DiscountGoodsShowsAmountsOnlyAndNoClassOfItsOwn)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    ExecSqlText("insert into jxc_goodslist (gl_djh,gl_kdrq,g_sn,g_name,gl_flag,gl_sl,gl_zje,ck_sn) values "
                "('CJ210302','2021-03-02','00000000','优惠商品','cj',0,-10,'100001'),"
                "('XS210303','2021-03-03','00000000','优惠商品','xs',0,-5,'100001')");
    TF_Jxchz& w = Open(F_Jxchz);
    EXPECT_EQ(Row(w, "00000000"), (TFigures{0, 0, 0, -10, 0, -5, 0, 0}));
    w.ShowClassPanel();
    ASSERT_TRUE(w.classPanel->Select("1000"));
    w.classPanel->btnOk2->click();
    EXPECT_FALSE(w.Query().Locate("g_sn", {"00000000"}));
    EXPECT_TRUE(w.Query().Locate("g_sn", {"0101"}));
    // A keyword that matches no goods lists nothing.
    w.tKey->setText("不存在");
    w.btnSearch->click();
    EXPECT_TRUE(w.Query().IsEmpty());
}

TEST_F(StockSummaryTest, CostFiguresNeedTheCostRight)
{
    Receipt({"2021-03-01", "100001", "300001", {{"0101", 10, 5}}});
    for (const bool cost : {true, false}) {
        UsePriceRights(cost, true);
        TF_Jxchz& w = Open(F_Jxchz);
        for (const char* f : {"gl_kczje", "rkzje", "glkczje"})
            EXPECT_EQ(w.grid->ColumnVisible(f), cost) << f;
        EXPECT_EQ(w.grid->ColumnVisible("ckzje"), cost); // outflows other than sales leave at cost
        EXPECT_EQ(!w.chkCbj->isHidden(), cost);
        EXPECT_EQ(w.findChild<QPushButton*>("btn_Prin")->isEnabled(), cost);
    }
}

} // namespace
