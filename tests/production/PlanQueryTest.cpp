/*
 * Checks the plan query window's product and material tabs against three approved plans under a
 * fixed date: grid rows, search, withdrawal, and the fields the print templates read. SetUp writes
 * the progress of the first plan straight into the tables, so no assembly is posted and stock does
 * not move. The expected figures follow from one P taking 2 A and 0.5 B.
 */
#include "BilledWindowFixture.h"
#include "TemplateFields.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/PlanApproval.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/DateEdit.h"
#include "kit/DateRangeBar.h"
#include "kit/GridModel.h"
#include "kit/WindowRegistry.h"
#include "production/PlanCxViews.h"
#include "production/TF_PlanCx.h"
#include "querywindow/QueryViewTab.h"
#include <QAction>
#include <QColor>
#include <QMenu>
#include <QPushButton>

namespace {

// Today is 2021-03-10. PL1 plans P 10 (6 made), PL2 P 5 (none), both on
// 03-31; a third plan of 04-01 lies outside 本月.
class TPlanQueryTest : public TBilledWindowTest {
protected:
    void SetUp() override
    {
        TBilledWindowTest::SetUp();
        // Fixed before any window opens, so that 本月 means March 2021 whatever day the tests run.
        TDateRangeBar::SetTodaySource([] { return QDate(2021, 3, 10); });
        first = Plan("2021-03-31", 10, "D-01");
        ExecSqlText("update jxc_planlb set jg_scsl=6 where gl_djh=?", {first});
        // pl_sl is the amount for one P, so 6 made use up 12 of the 20 A and 3 of the 5 B.
        ExecSqlText("update jxc_planpl set pl_jgzsl=pl_sl*6 where gl_djh=?", {first});
        second = Plan("2021-03-31", 5, "D-02");
        Plan("2021-04-01", 7, "D-03");
    }
    void TearDown() override
    {
        // The source is set on the class, not on a window, and would otherwise stay in force for
        // later tests.
        TDateRangeBar::SetTodaySource({});
        TBilledWindowTest::TearDown();
    }

    // Takes its own date, where SavePlan uses Today(), so that a plan can fall inside or outside
    // the month.
    QString Plan(const QString& date, double qty, const QString& orderNo)
    {
        const TStockSaved saved = SavePlanDraft(PlanPick(P, qty), date, Header(orderNo));
        EXPECT_EQ(ApprovePlan(saved.number), QString());
        return saved.number;
    }

    QString first, second;
};

TEST_F(TPlanQueryTest, ViewsShowProgressOfThisMonthsApprovedPlans)
{
    // Leaves B at 4 in jxc_goods, just under the 4.5 still to be used, for the colour check below.
    // The plan lines go on showing 20, so their g_kc does not come from this column.
    ExecSqlText("update jxc_goods set g_kc=4 where g_sn='B'");
    TF_PlanCx& q = FormInstance(F_PlanCx);
    ActivateForm(q);
    // Starting from another preset shows that ThisMonth itself sets both dates.
    q.products->dates->ApplyPreset(TDatePreset::AllTime);
    q.products->dates->ApplyPreset(TDatePreset::ThisMonth);
    EXPECT_EQ(q.products->dates->tdate1->Text() + " " + q.products->dates->tdate2->Text(), "2021-03-01 2021-03-31");
    // sysl is planned less made: 5 - 0 = 5 and 10 - 6 = 4. The detail grid below follows the
    // current row, the second plan, hence 5 x 2 = 10 A and 5 x 0.5 = 2.5 B.
    EXPECT_EQ(Rows(q.products->Result(), {"gl_djh", "jg_sl", "jg_scsl", "sysl"}),
              second + " 5 0 5; " + first + " 10 6 4");
    EXPECT_EQ(Rows(q.products->DetailGrid()->Query(), {"pl_gsn", "pl_zsl", "pl_jgzsl", "sysl", "g_kc", "ck_name"}),
              "A 10 0 10 100 二号仓库; B 2.5 0 2.5 20 二号仓库");
    Shot(q, "plan-query-lines.png");

    q.products->SetView(0);
    // View 0 adds up by product: 10 + 5 = 15 planned, 6 made, 9 left. The April plan's 7 would
    // show here if the date range were ignored.
    EXPECT_EQ(Rows(q.products->Result(), {"g_sn", "jgsl", "jhsl", "wjsl"}), "P 15 6 9");
    EXPECT_EQ(Rows(q.products->DetailGrid()->Query(), {"gl_djh", "pl_gsn", "pl_zsl", "pl_jgzsl", "wjsl"}),
              first + " A 20 12 8; " + first + " B 5 3 2; " + second + " A 10 0 10; " + second + " B 2.5 0 2.5");
    q.products->keyword->setText("D-02");
    q.products->Search();
    EXPECT_EQ(Rows(q.products->DetailGrid()->Query(), {"gl_djh", "pl_gsn"}), second + " A; " + second + " B")
        << "the materials follow the summary's keyword";
    // A summary row stands for several plans, so the withdrawal is refused with a message.
    q.btn_UnChk->click();
    EXPECT_EQ(prompt->LastText(), "取消审核必须在单据表中进行！");

    q.cxPage->setCurrentIndex(1);
    // A is 20 + 10 = 30 with 12 used; B is 5 + 2.5 = 7.5 with 3 used. B's remaining 4.5 exceeds
    // the 4 in stock and its row is red, while A keeps the default colour.
    EXPECT_EQ(Rows(q.materials->Result(), {"pl_gsn", "zsl", "jhsl", "wjsl"}), "A 30 12 18; B 7.5 3 4.5");
    const QAbstractItemModel& model = q.materials->grids[0]->Model();
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_EQ(model.data(model.index(1, 0), Qt::ForegroundRole), QVariant(QColor(Qt::red)));
    Shot(q, "plan-query-materials.png");

    // Coming back to the tab shows documents again without the keyword: the withdrawal is now
    // accepted, and the list then holds the first plan, whose D-01 would not match D-02.
    q.cxPage->setCurrentIndex(0);
    prompt->Answer(TAnswer::Yes);
    q.btn_UnChk->click();
    EXPECT_EQ(prompt->LastText(), "您的操作将取消该单据的审核，确定取消吗？");
    EXPECT_EQ(Rows(q.products->Result(), {"gl_djh"}), first);
    // Checker and check date must be empty strings again; a null in either would make the whole
    // concatenation null.
    EXPECT_EQ(Text("select jg_status||jg_checker||jg_chkrq from jxc_plan where gl_djh=?", {second}), "0");
    q.reject();
}

// Each tab's filter bar ends with its own 查询(F2), which searches as F2 does.
TEST_F(TPlanQueryTest, EachTabSearchesFromItsOwnQueryButton)
{
    TF_PlanCx& q = FormInstance(F_PlanCx);
    ActivateForm(q);
    const struct {
        TQueryViewTab* tab;
        const char* button;
        const char* fields;
    } tabs[] = {{q.products, "btnSearch1", "gl_djh"}, {q.materials, "btnSearch2", "pl_gsn"}};
    for (const auto& t : tabs) {
        auto* search = t.tab->findChild<QPushButton*>(QLatin1String(t.button));
        ASSERT_NE(search, nullptr) << t.button;
        EXPECT_EQ(search->text(), "查询(F2)");
        const QString all = Rows(t.tab->Result(), {t.fields});
        t.tab->keyword->setText("nothing-like-it");
        EXPECT_EQ(Rows(t.tab->Result(), {t.fields}), all) << "typing alone searches nothing";
        search->click();
        EXPECT_EQ(Rows(t.tab->Result(), {t.fields}), "") << t.button;
    }
    q.reject();
}

// A material without a stock row in its warehouse is the one still to be
// bought: its lines list it with stock 0.
TEST_F(TPlanQueryTest, MaterialsWithoutAStockRowAreListedWithStockZero)
{
    // C is not among the materials P brings in, so its line is written by hand, and AddGoods alone
    // gives it no stock row.
    AddGoods("C", "材料C");
    ExecSqlText("insert into jxc_planpl (gl_djh,g_sn,pl_gsn,pl_sl,pl_zsl,pl_jgzsl,ck_sn,a_name) values (?,'P','C',1,10,0,?,"
                "'admin')",
                {first, W1});
    TQuery& lines = OpenSelect(PlanMaterialLinesSql(first, P).sql, PlanMaterialLinesSql(first, P).params);
    EXPECT_EQ(Rows(lines, {"pl_gsn", "g_kc"}), "A 100; B 20; C 0");
    lines.Close();
}

// Every list print of the plan query finds, in the rows it prints, each field
// its shipped template reads.
TEST_F(TPlanQueryTest, EveryListPrintFindsItsTemplatesFields)
{
    TF_PlanCx& q = FormInstance(F_PlanCx);
    ActivateForm(q);
    for (TQueryViewTab* tab : {q.products, q.materials}) {
        // The view list must belong to the same tab, as v both resets the tab and picks the
        // template.
        const std::vector<TQueryView>& views = tab == q.products ? PlanProductsTab().views : PlanMaterialsTab().views;
        for (int v = 0; v < int(views.size()); ++v) {
            tab->Reset(v);
            SCOPED_TRACE(views[size_t(v)].printTemplate.toStdString());
            EXPECT_GT(tab->Result().RecordCount(), 0);
            EXPECT_EQ(MissingTemplateFields(views[size_t(v)].printTemplate, views[size_t(v)].printDataset, tab->Result()),
                      QStringList());
        }
    }
    q.reject();
}

} // namespace
