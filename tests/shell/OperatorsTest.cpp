/*
 * Tests the operator list with its add, modify, delete, copy and search actions, and the dialog in
 * which an operator changes the password. The fixture adds a role and a second operator beside the
 * built-in administrator, then activates the list form. A test picks the current row through the
 * shared query Q_Admin, scripts the dialog or answer that will come, and calls the button handler.
 * The outcome is read back from jxc_admin and from the prompt texts, so both the message and the
 * stored row are checked.
 */
#include "ShellFixture.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/CurrencyEdit.h"
#include "kit/WindowRegistry.h"
#include "shell/OperatorPassword.h"
#include "shell/TF_Admin.h"
#include "shell/TF_Admin_Add.h"
#include "shell/TF_Admin_Modi.h"
#include "shell/TF_PwdModi.h"
#include <QByteArray>
#include <QComboBox>
#include <QLatin1String>
#include <QLineEdit>

namespace {

class OperatorsTest : public TShellTest {
protected:
    void SetUp() override
    {
        // The role is added before the operator that refers to it, and the form is activated last
        // so that its list already holds the new row. The tests start with two operators: the
        // administrator 100001 and this one, 100002.
        TShellTest::SetUp();
        AddRole(QStringLiteral("100002"), QStringLiteral("仓管"), QStringLiteral("1"));
        AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100002"), QStringLiteral("zs"));
        admin = &FormInstance(F_Admin);
        admin->FormActivate();
    }

    // The list form works on the current row of this query, so moving it here is how a test
    // chooses the operator to modify or delete.
    TQuery& Operators() const { return F_DataModule->Q(QStringLiteral("Q_Admin")); }
    // Returns false when the name is not in the opened list, which is also the case for a row
    // inserted since the last activation. The tests assert it, because otherwise the action would
    // hit another operator.
    bool SelectOperator(const QString& name) const { return Operators().Locate(QStringLiteral("a_name"), {name}); }
    // Reads the table itself and not the list, so a stale list cannot hide a failed save. A code
    // without a row gives an empty string, which the delete test relies on.
    QString Column(const QString& column, const QString& sn) const
    {
        return GetSqlValue(QStringLiteral("select ") + column + QStringLiteral(" from jxc_admin where a_sn=?"), {sn});
    }

    // Fills the add or modify dialog when it is shown and presses OK.
    void FillOperatorDialog(const QString& dialog, const QString& name, const QString& pwd, const QString& pwd1,
                            const QString& role = {})
    {
        // Captures by value because the script runs after this method has returned, when the
        // button handler opens the dialog.
        modal->Once(dialog, [=](QDialog& d) {
            // The modify dialog comes through here as well, so TF_Admin_Modi has to stay derived
            // from TF_Admin_Add for this cast to hold.
            auto& f = static_cast<TF_Admin_Add&>(d);
            f.tname->setText(name);
            f.tpwd->setText(pwd);
            f.tpwd1->setText(pwd1);
            if (!role.isEmpty())
                f.comRole->setCurrentIndex(f.comRole->findText(role));
            f.btnOKClick();
            // A refused OK leaves the dialog open. Rejecting it ends the dialog, so the handler
            // under test can return.
            if (f.result() != QDialog::Accepted)
                f.reject();
            return f.result();
        });
    }

    TF_Admin* admin = nullptr;
};

} // namespace

TEST_F(OperatorsTest, DeleteTestsForBusinessAgainWithTheDelete)
{
    AddOperator(QStringLiteral("100004"), QStringLiteral("王五"), QStringLiteral("100002"), QString());
    admin->FormActivate();
    ASSERT_TRUE(SelectOperator(QStringLiteral("王五")));
    // The sale appears while the delete is waiting for its answer. A test made only before the
    // question would miss it, so the delete itself has to look again and keep the operator.
    TMeanwhilePrompt answer([] {
        ExecSqlText(QStringLiteral("insert into jxc_lsxsd (gl_djh,a_name) values ('XS26121210002','王五')"));
    });
    admin->btn_DeleClick();
    EXPECT_EQ(answer.notices, QStringList{QStringLiteral("该操作员已发生过业务，不能删除！")});
    EXPECT_EQ(Column(QStringLiteral("a_name"), QStringLiteral("100004")), QStringLiteral("王五"));
}

TEST_F(OperatorsTest, AddChecksTheFieldsAndStoresADigest)
{
    // One row for each refusal. The blank name shows that spaces do not count as a name, and the
    // third row that a trailing space in a password does count. The last row leaves both passwords
    // empty, which is allowed, so the taken name is what gets refused.
    const struct {
        const char* name;
        const char* pwd;
        const char* pwd1;
        const char* refusal;
    } refused[] = {
        {"  ", "a", "a", "用户名称必须填写！"},
        {"李四", "a", "b", "两次密码输入不一致！"},
        {"李四", "a", "a ", "两次密码输入不一致！"}, // a password is kept exactly as typed
        {"张三", "", "", "用户名称不能重复！"},
    };
    for (const auto& c : refused) {
        prompt->Clear();
        // Comparing a checksum of the whole database before and after shows that a refused add has
        // written nothing at all, in any table.
        const QByteArray before = DatabaseChecksum(F_DataModule->ADOConn);
        FillOperatorDialog(QStringLiteral("TF_Admin_Add"), QString::fromUtf8(c.name), QString::fromUtf8(c.pwd),
                           QString::fromUtf8(c.pwd1));
        admin->btn_AddClick();
        EXPECT_EQ(prompt->Texts(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(DatabaseChecksum(F_DataModule->ADOConn), before);
    }
    // The stored name loses its outer spaces, and its apostrophe becomes a typographic quote. The
    // password keeps its special characters, since it has to match exactly as typed. The operator
    // gets code 100003, the next after 100002, which also shows that the refused attempts used up
    // no code.
    FillOperatorDialog(QStringLiteral("TF_Admin_Add"), QStringLiteral(" 王五's "), QStringLiteral("w-5/(x)"),
                       QStringLiteral("w-5/(x)"), QStringLiteral("仓管"));
    admin->btn_AddClick();
    EXPECT_EQ(Column(QStringLiteral("a_name"), QStringLiteral("100003")), QStringLiteral("王五‘s"));
    EXPECT_EQ(Column(QStringLiteral("r_sn"), QStringLiteral("100003")), QStringLiteral("100002"));
    EXPECT_FALSE(Column(QStringLiteral("a_pwd"), QStringLiteral("100003")).contains(QStringLiteral("w-5")));
    EXPECT_TRUE(OperatorPasswordMatches(QStringLiteral("100003"), QStringLiteral("w-5/(x)")));
    EXPECT_TRUE(SelectOperator(QStringLiteral("王五‘s"))); // the list shows the new operator
}

TEST_F(OperatorsTest, ANameTakenMeanwhileIsRefusedByTheSave)
{
    // Another program adds the same name after this dialog's check has passed.
    struct AddedMeanwhile : TF_Admin_Add {
        // The base check runs first and finds the name free; the rival row comes in after it but
        // before the save. The dialog therefore goes on to save, and the refusal must come from
        // there.
        bool Validate() override
        {
            const bool ok = TF_Admin_Add::Validate();
            ExecSqlText(QStringLiteral("insert into jxc_admin (a_sn,a_name) values ('100009','李四')"));
            return ok;
        }
    } dialog;
    dialog.FormActivate();
    dialog.tname->setText(QStringLiteral("李四"));
    dialog.btnOKClick();
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("用户名称不能重复！")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The one row is the rival's. Two would mean that the save had gone through as well.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_admin where a_name='李四'")), QStringLiteral("1"));
}

TEST_F(OperatorsTest, ModifyKeepsAnUntypedPasswordAndTheAdministratorsRole)
{
    ASSERT_TRUE(SelectOperator(QStringLiteral("张三")));
    modal->Once(QStringLiteral("TF_Admin_Modi"), [](QDialog& d) {
        auto& f = static_cast<TF_Admin_Modi&>(d);
        EXPECT_EQ(f.tname->text(), QStringLiteral("张三"));
        // An empty password field means unchanged here: the name and the amount are saved below,
        // and the old password still matches.
        EXPECT_TRUE(f.tpwd->text().isEmpty()); // the old password is never shown
        EXPECT_EQ(f.comRole->currentText(), QStringLiteral("仓管"));
        EXPECT_TRUE(f.comRole->isEnabled());
        f.tname->setText(QStringLiteral("张三丰"));
        f.tzreoje->SetValue(5.5);
        f.btnOKClick();
        return f.result();
    });
    admin->btn_ModiClick();
    EXPECT_EQ(Column(QStringLiteral("a_name"), QStringLiteral("100002")), QStringLiteral("张三丰"));
    EXPECT_EQ(Column(QStringLiteral("a_zreoje"), QStringLiteral("100002")), QStringLiteral("5.5"));
    EXPECT_TRUE(OperatorPasswordMatches(QStringLiteral("100002"), QStringLiteral("zs")));

    ASSERT_TRUE(SelectOperator(QStringLiteral("admin")));
    modal->Once(QStringLiteral("TF_Admin_Modi"), [](QDialog& d) {
        auto& f = static_cast<TF_Admin_Modi&>(d);
        // The administrator may change name and password, but the role box is locked, and the role
        // code read back afterwards is still 100001.
        EXPECT_FALSE(f.comRole->isEnabled());
        f.tname->setText(QStringLiteral("管理员"));
        f.tpwd->setText(QStringLiteral("new"));
        f.tpwd1->setText(QStringLiteral("new"));
        f.btnOKClick();
        return f.result();
    });
    admin->btn_ModiClick();
    EXPECT_EQ(Column(QStringLiteral("a_name"), QStringLiteral("100001")), QStringLiteral("管理员"));
    EXPECT_EQ(Column(QStringLiteral("r_sn"), QStringLiteral("100001")), QStringLiteral("100001"));
    EXPECT_TRUE(OperatorPasswordMatches(QStringLiteral("100001"), QStringLiteral("new")));
}

TEST_F(OperatorsTest, ModifyRefusesANameTakenByAnotherOperator)
{
    ASSERT_TRUE(SelectOperator(QStringLiteral("张三")));
    // A taken name leaves the row as it was. The second attempt saves the operator's own name, so
    // the search for duplicates has to leave out the row being edited. The prompt list is not
    // cleared in between, and its size of 1 shows that no second refusal came.
    FillOperatorDialog(QStringLiteral("TF_Admin_Modi"), QStringLiteral("admin"), QString(), QString());
    admin->btn_ModiClick();
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("用户名称不能重复！")});
    EXPECT_EQ(Column(QStringLiteral("a_name"), QStringLiteral("100002")), QStringLiteral("张三"));
    FillOperatorDialog(QStringLiteral("TF_Admin_Modi"), QStringLiteral("张三"), QString(), QString());
    admin->btn_ModiClick(); // keeping its own name is fine
    EXPECT_EQ(prompt->Texts().size(), 1);
}

TEST_F(OperatorsTest, DeleteRefusesTheAdministratorAndOperatorsWithBusiness)
{
    // The two operators get business in different tables, one in jxc_jhd and the other in
    // jxc_lsxsd, so a check that looks in just one of them fails. Operator 100004 has none and can
    // be deleted.
    ExecSqlText(QStringLiteral("insert into jxc_jhd (gl_djh,a_name) values ('CJ26121210001','张三')"));
    AddOperator(QStringLiteral("100003"), QStringLiteral("李四"), QStringLiteral("100002"), QString());
    ExecSqlText(QStringLiteral("insert into jxc_lsxsd (gl_djh,a_name) values ('XS26121210001','李四')"));
    AddOperator(QStringLiteral("100004"), QStringLiteral("王五"), QStringLiteral("100002"), QString());
    // The operators added above are not in the opened list yet; without this the selections below
    // would fail.
    admin->FormActivate();
    const struct {
        const char* name;
        const char* refusal;
    } refused[] = {
        {"张三", "该操作员已发生过业务，不能删除！"},
        {"李四", "该操作员已发生过业务，不能删除！"},
        {"admin", "内置系统管理员不能删除！"},
    };
    for (const auto& c : refused) {
        prompt->Clear();
        ASSERT_TRUE(SelectOperator(QString::fromUtf8(c.name)));
        admin->btn_DeleClick();
        EXPECT_EQ(prompt->Texts(), QStringList{QString::fromUtf8(c.refusal)});
    }
    ASSERT_TRUE(SelectOperator(QStringLiteral("王五")));
    prompt->Clear();
    // No keeps the row and Yes removes it, and both attempts ask the same question. Three of the
    // four operators are left at the end.
    prompt->Answer(TAnswer::No);
    admin->btn_DeleClick();
    EXPECT_EQ(Column(QStringLiteral("a_name"), QStringLiteral("100004")), QStringLiteral("王五"));
    prompt->Answer(TAnswer::Yes);
    admin->btn_DeleClick();
    EXPECT_EQ(prompt->Texts(), QStringList(2, QStringLiteral("您确定要删除当前操作员吗！")));
    EXPECT_EQ(Column(QStringLiteral("a_name"), QStringLiteral("100004")), QString());
    EXPECT_EQ(GetSqlValue(QStringLiteral("select count(*) from jxc_admin")), QStringLiteral("3"));
}

TEST_F(OperatorsTest, PastingTwiceGivesTwoOperatorsWithTheCopiedPassword)
{
    ASSERT_TRUE(SelectOperator(QStringLiteral("张三")));
    // Paste is disabled until something has been copied.
    EXPECT_FALSE(admin->actPaste->isEnabled());
    admin->CopyOperator();
    EXPECT_TRUE(admin->actPaste->isEnabled());
    // The second paste needs no new copy. Each one takes the next free code and puts it at the end
    // of the name, so the two names differ and the rule against duplicates holds. The copied
    // password has to match under each new code.
    admin->PasteOperator();
    admin->PasteOperator();
    EXPECT_EQ(Column(QStringLiteral("a_name"), QStringLiteral("100003")), QStringLiteral("复制 张三100003"));
    EXPECT_EQ(Column(QStringLiteral("a_name"), QStringLiteral("100004")), QStringLiteral("复制 张三100004"));
    for (const char* sn : {"100003", "100004"}) {
        EXPECT_EQ(Column(QStringLiteral("r_sn"), QLatin1String(sn)), QStringLiteral("100002"));
        EXPECT_TRUE(OperatorPasswordMatches(QLatin1String(sn), QStringLiteral("zs")));
    }
    // Two operators from the fixture and two pasted ones, so the list was refreshed too.
    EXPECT_EQ(Operators().RecordCount(), 4);
}

TEST_F(OperatorsTest, SearchFiltersByNameOrCode)
{
    // Part of a name is enough to find an operator, the same box also takes a code, and an empty
    // box brings back the full list of two.
    admin->tkey->setText(QStringLiteral("张"));
    admin->btnSearch2Click();
    EXPECT_EQ(Operators().RecordCount(), 1);
    admin->tkey->setText(QStringLiteral("100001"));
    admin->btnSearch2Click();
    EXPECT_EQ(Operators().FieldByName(QStringLiteral("a_name")).AsString(), QStringLiteral("admin"));
    admin->tkey->clear();
    admin->btnSearch2Click();
    EXPECT_EQ(Operators().RecordCount(), 2);
}

using PasswordChangeTest = TShellTest;

TEST_F(PasswordChangeTest, RefusesAWrongCurrentPasswordAndFindsTheOperatorByCode)
{
    // The password holds an apostrophe, which operator names have replaced when they are saved.
    // Here it must stay as typed, or the old password would not match.
    AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100001"), QStringLiteral("it's"));
    LoginAs(QStringLiteral("张三"));
    // Renamed since the login: the operator is still found by code.
    ExecSqlText(QStringLiteral("update jxc_admin set a_name='张老三' where a_sn='100002'"));
    TF_PwdModi& f = FormInstance(F_PwdModi);
    // Each attempt activates the same form again before filling it, as if the window were opened
    // anew, and then presses OK.
    const auto change = [&f](const char* old, const char* pwd, const char* pwd2) {
        f.FormActivate();
        f.tOldPwd->setText(QString::fromUtf8(old));
        f.tnewpwd->setText(QString::fromUtf8(pwd));
        f.tnewpwd2->setText(QString::fromUtf8(pwd2));
        f.btnOKClick();
    };
    // The first attempt has the right old password but two different new ones, and the second has
    // matching new ones but a wrong old one, so each refusal is reached separately. The old
    // password must still work after both.
    change("it's", "a", "b");
    change("wrong", "new-1", "new-1");
    EXPECT_TRUE(OperatorPasswordMatches(QStringLiteral("100002"), QStringLiteral("it's")));
    change("it's", "new-1", " new-1"); // kept exactly as typed: the two differ
    change("it's", "new-1", "new-1");
    // The messages come in the order of the four attempts, and the success text stands last and
    // once.
    EXPECT_EQ(prompt->Texts(), QStringList({QStringLiteral("两次密码输入不一致，不能修改密码！"),
                                            QStringLiteral("当前密码错误，不能修改密码！"),
                                            QStringLiteral("两次密码输入不一致，不能修改密码！"), QStringLiteral("密码修改成功！")}));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_TRUE(OperatorPasswordMatches(QStringLiteral("100002"), QStringLiteral("new-1")));
    EXPECT_FALSE(OperatorPasswordMatches(QStringLiteral("100002"), QStringLiteral("it's")));
}
