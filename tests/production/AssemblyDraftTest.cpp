/*
 * Checks that assembly drafts of two operators stay apart although both begin under the same
 * provisional number. The first test replays several orders of picking, redating, changing and
 * saving, and compares the saved documents. The second puts rows of both operators under one
 * number and changes or deletes single lines. The current operator is global state set by As, so
 * each action has to log in first.
 */
#include "AssemblyFixture.h"
#include "datalayer/postings/AssemblyPosting.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "documents/BilledDocumentBook.h"
#include <functional>
#include <map>

namespace {

// Two operators drafting under one provisional number: whatever they do in
// whatever order, each saved document holds only its operator's products,
// each with its bill's materials.
class TAssemblyDraftTest : public TAssemblyTest {
public:
    using TAssemblyTest::Pick;
    using TAssemblyTest::Save;

protected:
    void SetUp() override
    {
        TAssemblyTest::SetUp();
        AddGoods("Q", "产品Q");
        // Q is made from A alone, while P's bill gives A and B, so materials that landed in the
        // wrong document show up.
        AddBillRow("Q", A, 1, W2);
        AddOperator("op2", "100002", "", "", "", "1111");
        // Proposed once and given to both operators, which creates the clash that the tests are
        // about.
        shared = ProposeBilledNumber(AssemblyBilledKind(), Today());
        number = {{"admin", shared}, {"op2", shared}};
    }

public:
    // Public, like the members below, because the step lambdas reach them through a
    // TAssemblyDraftTest reference, which the class of a single test may not do with protected
    // members.
    void As(const QString& login) { LoginAs(login, login == "admin" ? "100001" : "100002"); }
    // The newest line of the product that belongs to the operator logged in at the moment, so As
    // must come before it.
    qint64 OwnLine(const QString& product)
    {
        return qint64(Num("select id from jxc_scjgdlb where g_sn=? and a_name=? order by id desc limit 1",
                          {product, Comm::OperatorName}));
    }

    QString shared;
    // The number each operator works under now, by login. Picking, redating and saving may each
    // return another one, so every such step stores its result for the next.
    std::map<QString, QString> number;
};

TEST_F(TAssemblyDraftTest, EachSavedDocumentHoldsOnlyItsOperatorsProductsWithTheirMaterials)
{
    using TStep = std::function<void(TAssemblyDraftTest&)>;
    // Each helper returns a step to be run later. It copies its arguments and takes the fixture
    // when called, so the table can be built before anything happens.
    const auto pick = [](const char* login, const char* product) -> TStep {
        return [=](TAssemblyDraftTest& t) {
            t.As(login);
            t.number[login] = t.Pick({{product, 2}}, t.number[login]);
        };
    };
    const auto redate = [](const char* login) -> TStep {
        return [=](TAssemblyDraftTest& t) {
            t.As(login);
            t.number[login] = RedateBilledDraft(AssemblyBilledKind(), t.number[login], Today());
        };
    };
    // Looks the line up when the step runs, since its id does not exist while the table is built.
    const auto modify = [](const char* login, const char* product) -> TStep {
        return [=](TAssemblyDraftTest& t) {
            t.As(login);
            ChangeOwnProduct(AssemblyBilledKind(), t.OwnLine(product), t.number[login], {5, 0, QString()});
        };
    };
    const auto save = [](const char* login) -> TStep {
        return [=](TAssemblyDraftTest& t) {
            t.As(login);
            t.number[login] = t.Save(t.number[login]);
        };
    };
    // The orders differ in who saves first and in what happens between pick and save. In "modify
    // after the other saved", op2 starts under the shared number when admin has already saved from
    // it.
    const struct {
        const char* name;
        std::vector<TStep> steps;
    } cases[] = {
        {"picks, then saves", {pick("admin", "P"), pick("op2", "Q"), save("admin"), save("op2")}},
        {"second saves first", {pick("admin", "P"), pick("op2", "Q"), save("op2"), save("admin")}},
        {"date field between", {pick("op2", "Q"), redate("admin"), pick("admin", "P"), save("op2"), save("admin")}},
        {"modify after the other saved", {pick("admin", "P"), save("admin"), pick("op2", "Q"), modify("op2", "Q"), save("op2")}},
        {"both modify", {pick("op2", "Q"), pick("admin", "P"), modify("op2", "Q"), modify("admin", "P"), save("op2"), save("admin")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines, materials and documents all go, and both operators return to the shared number,
        // so each case starts from the same clash.
        ExecSqlText("delete from jxc_scjgdlb");
        ExecSqlText("delete from jxc_scjgdpl");
        ExecSqlText("delete from jxc_scjgd");
        number = {{"admin", shared}, {"op2", shared}};
        for (const TStep& step : c.steps)
            step(*this);
        // Two saves from one provisional number must end in two documents.
        EXPECT_NE(number["admin"], number["op2"]);
        EXPECT_EQ(Rows("jxc_scjgdlb", number["admin"]), "admin P");
        EXPECT_EQ(Rows("jxc_scjgdpl", number["admin"]), "admin P A\nadmin P B");
        EXPECT_EQ(Rows("jxc_scjgdlb", number["op2"]), "op2 Q");
        EXPECT_EQ(Rows("jxc_scjgdpl", number["op2"]), "op2 Q A");
    }
}

// Rows of two operators under one number (as they stood before the number
// test moved one of them): deleting or changing a line touches only the
// operator's own; on a pending document, the number's.
TEST_F(TAssemblyDraftTest, LineChangesTouchOnlyTheOperatorsOwnRows)
{
    // Gives both operators the same product under the same number, so only the operator's name
    // tells their rows apart.
    for (const char* login : {"admin", "op2"}) {
        As(login);
        ExecSqlText("insert into jxc_scjgdlb (gl_djh,g_sn,jg_sl,jg_cb,jg_zcb,a_name) values (?,'P',1,11,11,?)",
                    {shared, Comm::OperatorName});
        WriteMaterialLines(AssemblyBilledKind(), "jxc_scjgdpl", shared, P, {1, 0, QString()}, false);
    }
    As("admin");
    // Raises admin's quantity from 1 to 3. P takes two of A each, so admin's material goes from 2
    // to 6 while op2's stays at 2.
    ChangeOwnProduct(AssemblyBilledKind(), OwnLine(P), shared, {3, 0, QString()});
    EXPECT_EQ(Text("select group_concat(a_name||' '||pl_zsl,'; ') from (select * from jxc_scjgdpl where pl_gsn='A' "
                   "order by a_name)"),
              "admin 6; op2 2");
    DeleteOwnProduct(AssemblyBilledKind(), OwnLine(P), shared);
    EXPECT_EQ(Rows("jxc_scjgdlb", shared), "op2 P");
    EXPECT_EQ(Rows("jxc_scjgdpl", shared), "op2 P A\nop2 P B");

    As("op2");
    // Saved by op2 and then changed by admin: on a pending document the number decides, not the
    // operator. The changed line and its materials carry admin's name afterwards.
    const QString saved = Save(shared);
    As("admin");
    const qint64 line = qint64(Num("select id from jxc_scjgdlb where gl_djh=?", {saved}));
    EXPECT_EQ(ChangePendingProduct(AssemblyBilledKind(), line, saved, {4, 0, QString()}), QString());
    EXPECT_EQ(Rows("jxc_scjgdlb", saved), "admin P");
    EXPECT_EQ(Rows("jxc_scjgdpl", saved), "admin P A\nadmin P B");
    // The document's only line goes, and the document goes with it.
    EXPECT_EQ(DeletePendingProduct(AssemblyBilledKind(), line, saved), TPendingDelete::DocumentDeleted);
    // Neither count can be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(Num("select count(*) from jxc_scjgd") + Num("select count(*) from jxc_scjgdpl"), 0);
}

} // namespace
