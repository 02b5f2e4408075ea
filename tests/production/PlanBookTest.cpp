/*
 * Tests the plan documents below the windows, by calling the posting and document functions and
 * reading the tables back. A plan is picked into line tables under a proposed number, saved with a
 * header, approved, and imported into an assembly, whose posting reports progress back to the
 * plan. The last tests let two operators work at once and check that the operator's name keeps
 * their lines apart. P again takes 2 of A at 3 and 0.5 of B at 10.
 */
#include "PlanFixture.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/postings/PlanApproval.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/BilledDocumentBook.h"
#include <functional>
#include <map>

namespace {

class TPlanBookTest : public TPlanTest {
protected:
    // Gives the newest line of a document. The table name is put into the text because SQL can
    // bind values but not names.
    qint64 LineOf(const QString& table, const QString& number)
    {
        return qint64(Num(QStringLiteral("select id from %1 where gl_djh=? order by id desc limit 1").arg(table), {number}));
    }
    QString Product(const QString& number) { return Text("select jg_cb||'/'||jg_zcb from jxc_planlb where gl_djh=?", {number}); }
};

TEST_F(TPlanBookTest, MaterialLinesFollowTheBillAtTheAverageCostsOfTheMoment)
{
    const QString number = PlanPick(P, 4);
    EXPECT_EQ(Product(number), "11/44");
    // The parts are quantity per piece, price, cost per piece, total quantity and total cost: 2 ×
    // 3 = 6 for one, 8 and 24 for four.
    EXPECT_EQ(Material(number, A), "2/3/6/8/24");
    EXPECT_EQ(Material(number, B), "0.5/10/5/2/20");

    // Changing the quantity prices the materials anew, so A goes to 3.2 and 10 × 3.2 = 32. The
    // product line keeps its unit cost of 11 and only multiplies it, 5 × 11 = 55.
    ExecSqlText("update jxc_goods set g_pjjj=3.2 where g_sn='A'");
    ChangeOwnProduct(PlanBilledKind(), LineOf("jxc_planlb", number), number, {5, 0, QString()});
    EXPECT_EQ(Product(number), "11/55");
    EXPECT_EQ(Material(number, A), "2/3.2/6.4/10/32");
    EXPECT_EQ(Material(number, B), "0.5/10/5/2.5/25");

    ChangeOwnProduct(PlanBilledKind(), LineOf("jxc_planlb", number), number, {2.5, 0, QString()});
    // A smaller, fractional quantity works the same way: 2.5 × 2 = 5 and 2.5 × 0.5 = 1.25.
    EXPECT_EQ(Text("select group_concat(pl_zsl,' ') from (select pl_zsl from jxc_planpl order by id)"), "5 1.25");
}

TEST_F(TPlanBookTest, ASaveIsRefusedInTheOperatorsOrderAndWritesNothing)
{
    // The apostrophe makes sure that an order number survives being used in SQL, both when it is
    // stored and when it is looked up again.
    const QString taken = SavePlan(PlanPick(P, 1), "O'1");
    const QString logged = LastLog();
    const struct {
        const char* name;
        bool lines;
        std::function<void(TPlanHeader&)> edit;
        // The first case shows that blanks alone count as empty, and the last that blanks around a
        // number do not make it a different one.
        const char* refusal;
    } cases[] = {
        {"empty order number", true, [](TPlanHeader& h) { h.orderNo = "  "; }, "订单号必须输入！"},
        {"no line", false, [](TPlanHeader&) {}, "单据中没有业务发生，不能保存！"},
        {"no handler", true, [](TPlanHeader& h) { h.userSn.clear(); }, "请选择经办人！"},
        {"no department", true, [](TPlanHeader& h) { h.deptSn.clear(); }, "请选择生产部门！"},
        {"order number saved before", true, [](TPlanHeader& h) { h.orderNo = " O'1 "; }, "产品订单号已存在，请重新输入！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A number that is only proposed has no lines behind it, which is what the case without a
        // line needs.
        const QString number = c.lines ? PlanPick("P", 2) : ProposeBilledNumber(PlanBilledKind(), Today());
        TPlanHeader header = Header("D-02");
        c.edit(header);
        // The check and the save must give the same words, so that asking beforehand and saving
        // directly cannot disagree.
        EXPECT_EQ(PlanSaveRefusal(number, header), c.refusal);
        EXPECT_EQ(SavePlanDraft(number, Today(), header).refusal, c.refusal);
        // The one plan saved at the start is still the only one, and the log has not moved.
        EXPECT_EQ(Text("select group_concat(gl_djh) from jxc_plan"), taken);
        EXPECT_EQ(LastLog(), logged);
        // A refused save keeps its lines, so they are discarded before the next case picks its
        // own.
        DiscardOwnBilled(PlanBilledKind(), number);
    }
}

TEST_F(TPlanBookTest, ASavedPlanIsLoggedAndItsApprovalIsNot)
{
    const QString number = SavePlan(PlanPick(P, 4), "D-01");
    EXPECT_EQ(LastLog(), "增加生产计划单" + number + "，共1种商品");
    // Joining with a null would make the whole text null, so this also proves that the customer,
    // checker and check date are empty strings before approval.
    EXPECT_EQ(Text("select jg_ddh||'/'||jg_rq||'/'||jg_jhrq||'/'||de_sn||'/'||u_sn||'/'||jg_note||'/'||jg_status||'/'||"
                   "a_name||'/'||kh_sn||jg_checker||jg_chkrq from jxc_plan"),
              "D-01/" + Today() + "/2021-04-01/" + D1 + "/100001/备注/0/admin/");

    EXPECT_EQ(ApprovePlan(number), QString());
    EXPECT_EQ(Text("select jg_status||'/'||jg_checker||'/'||jg_chkrq from jxc_plan"), "1/admin/" + Today());
    // Approval leaves id2 equal to the line's own id.
    EXPECT_EQ(Num("select count(*) from jxc_planlb where id2=id and gl_djh=?", {number}), 1);
    // The last entry is still that of the save, so the approval has logged nothing.
    EXPECT_EQ(LastLog(), "增加生产计划单" + number + "，共1种商品");
    EXPECT_EQ(ApprovePlan(number), "该单据已经审核，“已审核”状态的单据不允许再修改！");
}

TEST_F(TPlanBookTest, TheImportTakesWhatIsStillToBeMade)
{
    ExecSqlText("update jxc_goods set g_tsjf=1.2 where g_sn='P'");
    // The plan is written directly, with rows owned by op9 and costs unlike those of the goods, so
    // that the results show where each figure comes from.
    ExecSqlText("insert into jxc_plan (gl_djh,jg_ddh,jg_rq,jg_status,de_sn,u_sn,a_name) values "
                "('PL2103100001','D-09','2021-03-10',1,?,'100001','op9')",
                {D1});
    ExecSqlText("insert into jxc_planpl (gl_djh,g_sn,pl_gsn,pl_sl,pl_dj,pl_cb,pl_zsl,pl_jgzsl,pl_zcb,pl_note,ck_sn,a_name) "
                "values ('PL2103100001','P','A',3,0.5,1.5,30,12,15,'n',?,'op9')",
                {W2});
    const struct {
        double made;
        const char* line;
        const char* material;
    } cases[] = {
        {4, "6/2.5/15/1.2/7.2/D-09/1/0/admin", "18/9/A/0.5/1.5/n/admin"},
        {10, "0/2.5/0/1.2/0/D-09/1/0/admin", "0/0/A/0.5/1.5/n/admin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        ExecSqlText("delete from jxc_planlb");
        ExecSqlText("insert into jxc_planlb (gl_djh,g_sn,jg_sl,jg_scsl,jg_cb,jg_zcb,a_name) values "
                    "('PL2103100001','P',10,?,2.5,25,'op9')",
                    {c.made});
        // The imported rows belong to the operator who imports them, admin, and no longer to op9.
        const QString number = ImportPlanIntoAssembly("PL2103100001", Today()).number;
        EXPECT_TRUE(number.startsWith("JG"));
        EXPECT_EQ(Text("select jg_sl||'/'||jg_cb||'/'||jg_zcb||'/'||jg_rgf||'/'||jg_zrgf||'/'||jg_ddh||'/'||pl_flag||'/'||"
                       "jg_bfsl||'/'||a_name from jxc_scjgdlb where gl_djh=?",
                       {number}),
                  c.line);
        EXPECT_EQ(Text("select pl_zsl||'/'||pl_zcb||'/'||pl_gsn||'/'||pl_dj||'/'||pl_cb||'/'||pl_note||'/'||a_name from "
                       "jxc_scjgdpl where gl_djh=? and ck_sn=?",
                       {number, W2}),
                  c.material);
        DiscardOwnBilled(AssemblyBilledKind(), number);
    }
    EXPECT_EQ(PlanParties("PL2103100001").deptName, "一车间");
}

// With quantity decimals 2 a plan of P 1.25 needs B 0.5 × 1.25 = 0.625, which
// the plan holds at 0.63: the assembly imported from it takes 0.63 out of the
// stock row and the ledger alike, the plan is made in full, and the stock
// check and a synchronisation find nothing.
TEST_F(TPlanBookTest, AnImportedPlanTakesItsMaterialsHeldToTheQuantityDecimals)
{
    const QString plan = ApprovedPlan("D-05", 1.25);
    EXPECT_EQ(Material(plan, B), "0.5/10/5/0.63/6.3");
    const QString assembly = ImportPlanIntoAssembly(plan, Today()).number;
    EXPECT_EQ(Text("select pl_zsl||'/'||pl_zcb from jxc_scjgdpl where gl_djh=? and pl_gsn=?", {assembly, B}),
              "0.63/6.3");
    const QString approved = Save(assembly);
    EXPECT_EQ(PostAssembly(approved), QString());
    // 20 less the rounded 0.63 leaves 19.37. Taking the unrounded 0.625 on one side would set the
    // stock row and the ledger apart.
    EXPECT_EQ(StockQty(B, W2), 19.37);
    EXPECT_EQ(Text("select gl_sl||'/'||gl_kc from jxc_goodslist where gl_djh=? and g_sn=?", {approved, B}),
              "-0.63/19.37");
    // The parts are the pieces made, then the A and the B used: 1.25 × 2 = 2.5, and 0.63 as held.
    EXPECT_EQ(PlanProgress(), "1.25/2.5/0.63");
    ExpectNothingToCheckOrSynchronise(Today());
    ExpectSoundBooks();
}

TEST_F(TPlanBookTest, ProgressSurvivesWithdrawalAndApprovalAgain)
{
    const QString plan = ApprovedPlan("D-01", 10);
    EXPECT_EQ(PlanProgress(), "0/0/0");
    const QString assembly = ImportPlanIntoAssembly(plan, Today()).number;
    // The import offers all 10; reducing it to 6 leaves the plan partly made, with 12 of A and 3
    // of B used.
    ChangeOwnProduct(AssemblyBilledKind(), LineOf("jxc_scjgdlb", assembly), assembly, {6, 1.5, "D-01"});
    EXPECT_EQ(PostAssembly(Save(assembly)), QString());
    EXPECT_EQ(PlanProgress(), "6/12/3");

    EXPECT_TRUE(WithdrawPlan(plan));
    // A plan that is no longer approved cannot be withdrawn again, and the call says so by
    // returning false.
    EXPECT_FALSE(WithdrawPlan(plan));
    EXPECT_EQ(Text("select jg_status||jg_checker||jg_chkrq from jxc_plan"), "0");
    EXPECT_EQ(PlanProgress(), "6/12/3");
    EXPECT_EQ(ApprovePlan(plan), QString());
    EXPECT_EQ(PlanProgress(), "6/12/3");
    // The progress kept through withdrawal and approval decides this import: 10 − 6 = 4 pieces, 4
    // × 1.5 = 6 in wages, 8 of A and 2 of B.
    const QString again = ImportPlanIntoAssembly(plan, Today()).number;
    EXPECT_EQ(Text("select jg_sl||'/'||jg_zrgf from jxc_scjgdlb where gl_djh=?", {again}), "4/6");
    EXPECT_EQ(Text("select group_concat(pl_zsl,' ') from (select pl_zsl from jxc_scjgdpl where gl_djh=? order by id)",
                   {again}),
              "8 2");
}

TEST_F(TPlanBookTest, DeletingTheLastProductOfAPendingPlanFreesItsOrderNumber)
{
    const QString number = SavePlan(PlanPick(P, 3), "D-01");
    EXPECT_EQ(DeletePendingProduct(PlanBilledKind(), LineOf("jxc_planlb", number), number),
              TPendingDelete::DocumentDeleted);
    // Deleting the only line takes the header and the materials with it. A header left behind
    // would go on holding the order number that the next save uses.
    EXPECT_EQ(Num("select count(*) from jxc_plan") + Num("select count(*) from jxc_planpl"), 0);
    SavePlan(PlanPick(P, 2), "D-01");
}

// Two operators building plans at once, in whatever order they pick, move the
// date field and save: each saved plan holds only its operator's products
// with their materials.
class TPlanDraftTest : public TPlanBookTest {
protected:
    void SetUp() override
    {
        TPlanBookTest::SetUp();
        // Q also uses A, so the two operators' products have a material in common.
        AddGoods("Q", "产品Q");
        AddBillRow("Q", A, 1, W2);
        AddOperator("op2", "100002", "", "", "", "1111");
    }

public:
    using TPlanTest::PlanPick;
    using TPlanTest::SavePlan;
    void As(const QString& login) { LoginAs(login, login == "admin" ? "100001" : "100002"); }
    // The number each operator's window would be showing, by login. A step reads it and stores
    // what comes back, since picking, redating and saving can each hand out another number.
    std::map<QString, QString> number;
    // Counts up over all cases, so that no two plans are given the same order number.
    int saved = 0;
};

TEST_F(TPlanDraftTest, NoSavedPlanHoldsTheOtherOperatorsLines)
{
    using TStep = std::function<void(TPlanDraftTest&)>;
    const auto pick = [](const char* login, const char* product) -> TStep {
        return [=](TPlanDraftTest& t) {
            t.As(login);
            // Logs in again at every step, because the lines are written for whoever is the
            // current operator.
            t.number[login] = t.PlanPick(product, 2, t.number[login]);
        };
    };
    const auto redate = [](const char* login) -> TStep {
        return [=](TPlanDraftTest& t) {
            t.As(login);
            t.number[login] = RedateBilledDraft(PlanBilledKind(), t.number[login], Today());
        };
    };
    const auto save = [](const char* login) -> TStep {
        return [=](TPlanDraftTest& t) {
            t.As(login);
            // The count makes order numbers such as admin1 and op22, so a save is never refused
            // for a repeated one.
            t.number[login] = t.SavePlan(t.number[login], QString::fromUtf8(login) + QString::number(++t.saved));
        };
    };
    const struct {
        const char* name;
        std::vector<TStep> steps;
    } cases[] = {
        {"picks, then saves", {pick("admin", "P"), pick("op2", "Q"), save("admin"), save("op2")}},
        {"second saves first", {pick("admin", "P"), pick("op2", "Q"), save("op2"), save("admin")}},
        {"date field between", {pick("op2", "Q"), redate("admin"), pick("admin", "P"), save("op2"), save("admin")}},
        {"two picks each", {pick("admin", "P"), pick("op2", "Q"), pick("admin", "Q"), pick("op2", "P"), save("op2"),
                            save("admin")}},
        {"pick after the other saved", {pick("admin", "P"), save("admin"), pick("op2", "Q"), save("op2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"jxc_plan", "jxc_planlb", "jxc_planpl"})
            ExecSqlText(QStringLiteral("delete from %1").arg(QString::fromLatin1(table)));
        const QString shared = ProposeBilledNumber(PlanBilledKind(), Today());
        // Both start from the same proposed number, as two windows opened at the same moment
        // would, and have to end up with different ones.
        number = {{"admin", shared}, {"op2", shared}};
        for (const TStep& step : c.steps)
            step(*this);
        ASSERT_NE(number["admin"], number["op2"]);
        for (const QString login : {"admin", "op2"}) {
            // Product and material rows are checked together: the only name found under an
            // operator's number must be that operator's.
            EXPECT_EQ(Text("select group_concat(distinct a_name) from (select a_name from jxc_planlb where gl_djh=? "
                           "union all select a_name from jxc_planpl where gl_djh=?)",
                           {number[login], number[login]}),
                      login);
            // Counts the products whose number of material rows differs from their bill, 2 for P
            // and 1 for Q. Lost materials and doubled ones both show up here.
            EXPECT_EQ(Num("select count(*) from jxc_planlb a where gl_djh=? and (select count(*) from jxc_planpl b "
                          "where b.gl_djh=a.gl_djh and b.g_sn=a.g_sn)<>(select count(*) from jxc_plxx c where "
                          "c.g_sn=a.g_sn)",
                          {number[login]}),
                      0);
        }
        EXPECT_EQ(Num("select count(*) from jxc_plan"), 2);
    }
}

TEST_F(TPlanDraftTest, StagingTheSameProductKeepsEachOperatorsMaterials)
{
    As("admin");
    StageBilledProduct(PlanBilledKind(), P, {2, 0, QString()});
    As("op2");
    StageBilledProduct(PlanBilledKind(), P, {3, 0, QString()});
    As("admin");
    // Restaging replaces admin's materials, 4 × 2 = 8 and 4 × 0.5 = 2. Those of op2 for the same
    // product stay at 3 × 2 = 6 and 3 × 0.5 = 1.5, so the staged rows are told apart by operator
    // and not by product alone.
    RestageBilledProduct(PlanBilledKind(), qint64(Num("select id from jxc_tempspxf where a_name='admin'")), {4, 0, QString()});
    EXPECT_EQ(Text("select group_concat(a_name||' '||pl_gsn||' '||pl_zsl,'; ') from (select * from jxc_scjgdpltmp order "
                   "by a_name,id)"),
              "admin A 8; admin B 2; op2 A 6; op2 B 1.5");
}

} // namespace
