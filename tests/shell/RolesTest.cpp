/*
 * Tests the role list and its editor against the rows they leave in jxc_role. A role keeps its
 * rights as one string of 0 and 1 per group column, and each character belongs to one node of the
 * editor's tree. EditRole drives the editor through the list's own buttons, with a scripted
 * handler that stands in for the user, and the tests then read the columns back by SQL. Other
 * tests cover the refusals: blank or duplicate names, and built-in or used roles. Rows added
 * directly need a Requery before the list can locate them.
 */
#include "ShellFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CheckTree.h"
#include "kit/WindowRegistry.h"
#include "shell/RightsGroups.h"
#include "shell/TF_Role.h"
#include "shell/TF_Role_Add.h"
#include <QByteArray>
#include <QCheckBox>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>

namespace {

// Here wlzk comes before tjgl, unlike in RightsGroups(), so use these names only to look columns
// up, never as group indexes.
const char* const kColumns[] = {"cggl", "xsgl", "kcgl", "wlzk", "tjgl", "rcgl", "qtcz"};

class RolesTest : public TShellTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because activating the window works on the database
        // the fixture prepares.
        TShellTest::SetUp();
        roles = &FormInstance(F_Role);
        roles->FormActivate();
    }

    TQuery& Roles() const { return F_DataModule->Q(QStringLiteral("Q_Role")); }
    QString Rights(const QString& name, const char* column) const
    {
        // A column name cannot be a bound parameter, so it is joined into the text; the role name
        // is bound and may hold quotes.
        return GetSqlValue(QStringLiteral("select ") + QLatin1String(column) + QStringLiteral(" from jxc_role where r_name=?"),
                           {name});
    }

    // Opens the editor through the list with a handler that edits the tree and presses OK.
    void EditRole(bool add, const QString& name, const std::function<void(TF_Role_Add&)>& edit)
    {
        // Registered before the button is clicked, because the click runs the dialog and returns
        // only once the handler has finished.
        modal->Once(QStringLiteral("TF_Role_Add"), [=](QDialog& d) {
            auto& f = static_cast<TF_Role_Add&>(d);
            EXPECT_EQ(Comm::EditMode, add ? QStringLiteral("add") : QStringLiteral("modi"));
            f.tname->setText(name);
            edit(f);
            f.btnOKClick();
            // A refused OK leaves the dialog unaccepted. Rejecting it ends the dialog as a cancel
            // would, so tests of refused names also return from here.
            if (f.result() != QDialog::Accepted)
                f.reject();
            return f.result();
        });
        if (add)
            roles->btn_AddClick();
        else
            roles->btn_ModiClick();
        // The mode must be cleared after a cancel as well as after a save.
        EXPECT_TRUE(Comm::EditMode.isEmpty());
    }

    TF_Role* roles = nullptr;
};

} // namespace

TEST(RightsGroupsTest, GroupSizesAndOrder)
{
    QStringList columns;
    QList<int> sizes;
    for (const TRightsGroup& g : RightsGroups()) {
        columns << g.column;
        sizes << int(g.rights.size());
    }
    // The order counts: the first argument of RightNode is an index into this list, so tjgl is 3
    // and wlzk is 4.
    EXPECT_EQ(columns, QStringList({"cggl", "xsgl", "kcgl", "tjgl", "wlzk", "rcgl", "qtcz"}));
    EXPECT_EQ(sizes, QList<int>({18, 18, 13, 9, 11, 4, 17}));
    // Rights count from 0 here, while RightNode counts them from 1: rights[1] of group 0 is
    // RightNode(0, 2).
    EXPECT_EQ(RightsGroups()[0].rights[1], QStringLiteral("采购入库审核"));
    EXPECT_EQ(RightsGroups()[6].rights[16], QStringLiteral("数据结算"));
}

TEST_F(RolesTest, NewRoleStartsWithEveryRight)
{
    EditRole(true, QStringLiteral("店员"), [](TF_Role_Add& f) { EXPECT_TRUE(f.chkSele->isChecked()); });
    // The number of rights per column gives the expected text, for example rcgl with 4 rights is
    // "1111".
    const std::map<QString, int> sizes = {{"cggl", 18}, {"xsgl", 18}, {"kcgl", 13}, {"tjgl", 9},
                                          {"wlzk", 11}, {"rcgl", 4},  {"qtcz", 17}};
    for (const char* column : kColumns)
        EXPECT_EQ(Rights(QStringLiteral("店员"), column), QString(sizes.at(QLatin1String(column)), QLatin1Char('1')))
            << column;
    // The built-in role is 100001, so the first added role gets the next number.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select r_sn from jxc_role where r_name='店员'")), QStringLiteral("100002"));
}

TEST_F(RolesTest, TogglingNodesWritesTheirPositions)
{
    EditRole(true, QStringLiteral("采购员"), [](TF_Role_Add& f) {
        // Node 2 of group 0 clears the second character of cggl, giving "101111111111111111"; node
        // 17 of group 6 clears the last of the 17 in qtcz.
        TCheckTree::SetChecked(f.RightNode(0, 2), false);  // 采购入库审核
        TCheckTree::SetChecked(f.RightNode(6, 17), false); // 数据结算
        TCheckTree::SetChecked(f.RightNode(5, 1), false);  // 产品加工
    });
    EXPECT_EQ(Rights(QStringLiteral("采购员"), "cggl"), QStringLiteral("101111111111111111"));
    EXPECT_EQ(Rights(QStringLiteral("采购员"), "qtcz"), QStringLiteral("11111111111111110"));
    EXPECT_EQ(Rights(QStringLiteral("采购员"), "rcgl"), QStringLiteral("0111"));
    EXPECT_EQ(Rights(QStringLiteral("采购员"), "xsgl"), QString(18, QLatin1Char('1')));

    // Modifying shows the stored rights and writes the changes back.
    ASSERT_TRUE(Roles().Locate(QStringLiteral("r_name"), {QStringLiteral("采购员")}));
    EditRole(false, QStringLiteral("采购员"), [](TF_Role_Add& f) {
        EXPECT_FALSE(TCheckTree::IsChecked(f.RightNode(0, 2)));
        EXPECT_TRUE(TCheckTree::IsChecked(f.RightNode(0, 3)));
        // One missing right is enough to leave the select-all box unticked.
        EXPECT_FALSE(f.chkSele->isChecked());
        // The box starts unticked, so the first click ticks the whole tree and the second clears
        // it. Ticking node 9 of group 3 then leaves tjgl as "000000001" and cggl all zeros.
        f.chkSele->click(); // 全选 then nothing: untick all
        f.chkSele->click();
        EXPECT_FALSE(TCheckTree::IsChecked(f.RightNode(3, 9)));
        TCheckTree::SetChecked(f.RightNode(3, 9), true); // 单据查询
    });
    EXPECT_EQ(Rights(QStringLiteral("采购员"), "tjgl"), QStringLiteral("000000001"));
    EXPECT_EQ(Rights(QStringLiteral("采购员"), "cggl"), QString(18, QLatin1Char('0')));
}

TEST_F(RolesTest, NamesMustBeGivenAndUnique)
{
    EditRole(true, QStringLiteral("  "), [](TF_Role_Add&) {});
    EditRole(true, QStringLiteral("系统管理员"), [](TF_Role_Add&) {});
    EXPECT_EQ(prompt->Texts(), QStringList({QStringLiteral("角色名称必须填写！"), QStringLiteral("角色名称已经存在，请重新输入！")}));
    // Both refused names wrote nothing: only the built-in role exists.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_role")), QStringLiteral("1"));

    AddRole(QStringLiteral("100002"), QStringLiteral("甲"), QStringLiteral("0"));
    AddRole(QStringLiteral("100003"), QStringLiteral("乙"), QStringLiteral("0"));
    Roles().Requery();
    ASSERT_TRUE(Roles().Locate(QStringLiteral("r_name"), {QStringLiteral("乙")}));
    prompt->Clear();
    // The list stands on 乙, so this tries to rename it to a name another role holds.
    EditRole(false, QStringLiteral("甲"), [](TF_Role_Add&) {});
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("角色名称已经存在，请重新输入！")});
    // Saving under an unchanged name must pass, so the duplicate test leaves out the row being
    // edited.
    EditRole(false, QStringLiteral("乙"), [](TF_Role_Add&) {}); // its own name
    EditRole(false, QStringLiteral("丙's"), [](TF_Role_Add&) {});
    // The apostrophe is stored as ‘, so the saved name differs from the typed one.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select r_name from jxc_role where r_sn='100003'")), QStringLiteral("丙‘s"));
    // Still only the notice about 甲; the last two edits raised none.
    EXPECT_EQ(prompt->Texts().size(), 1);
}

TEST_F(RolesTest, BuiltInAndUsedRolesAreProtected)
{
    AddRole(QStringLiteral("100002"), QStringLiteral("在用"), QStringLiteral("1"));
    AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100002"), QString());
    AddRole(QStringLiteral("100003"), QStringLiteral("空闲"), QStringLiteral("1"));
    Roles().Requery();
    const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
    ASSERT_TRUE(Roles().Locate(QStringLiteral("r_sn"), {QStringLiteral("100001")}));
    roles->btn_ModiClick();
    // Takes operator 100001 off the administrator role for a moment, so that the refusal to delete
    // comes from the role being built in and not from this operator using it.
    ExecSqlText(QStringLiteral("update jxc_admin set r_sn='100002' where a_sn='100001'"));
    roles->btn_DeleClick();
    // Undone before the checksum is compared, which would otherwise differ because of the test's
    // own change.
    ExecSqlText(QStringLiteral("update jxc_admin set r_sn='100001' where a_sn='100001'"));
    ASSERT_TRUE(Roles().Locate(QStringLiteral("r_sn"), {QStringLiteral("100002")}));
    roles->btn_DeleClick();
    EXPECT_EQ(prompt->Texts(), QStringList({QStringLiteral("系统管理员不能修改！"), QStringLiteral("系统管理员不能删除！"),
                                            QStringLiteral("该角色已在使用，不能删除！")}));
    EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);

    ASSERT_TRUE(Roles().Locate(QStringLiteral("r_sn"), {QStringLiteral("100003")}));
    // The answer is queued first because the delete asks its question during the click.
    prompt->Answer(TAnswer::Yes);
    roles->btn_DeleClick();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("您确定要删除选中的角色吗？"));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_role where r_sn='100003'")), QStringLiteral("0"));
}

TEST_F(RolesTest, DeleteTestsForUseAgainWithTheDelete)
{
    AddRole(QStringLiteral("100002"), QStringLiteral("空闲"), QStringLiteral("1"));
    AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100001"), QString());
    Roles().Requery();
    ASSERT_TRUE(Roles().Locate(QStringLiteral("r_sn"), {QStringLiteral("100002")}));
    // The role is free when delete is clicked, and an operator is given it while the question is
    // open. A test for use made only before asking would miss that, so the delete itself has to
    // test again and keep the row.
    TMeanwhilePrompt answer(
        [] { ExecSqlText(QStringLiteral("update jxc_admin set r_sn='100002' where a_sn='100002'")); });
    roles->btn_DeleClick();
    EXPECT_EQ(answer.notices, QStringList{QStringLiteral("该角色已在使用，不能删除！")});
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_role where r_sn='100002'")), QStringLiteral("1"));
}
