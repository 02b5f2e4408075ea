/*
 * Drives the account set window against the catalogue table jxc_xtzt and the set files on disk.
 * The fixture opens the window once the base fixture is up and closes it before that is torn down.
 * Helpers script a dialog's answers first and click afterwards, and the tests then compare
 * catalogue rows, files and prompt texts. They count on a catalogue that starts with one set,
 * 100001, which is the default.
 */
#include "ShellFixture.h"
#include "datalayer/upgrade/AccountSets.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Connection.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbError.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/WindowRegistry.h"
#include "shell/TF_Login.h"
#include "shell/TF_Ztgl.h"
#include "shell/TF_Ztgl_Add.h"
#include "shell/TF_Ztgl_Modi.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLatin1String>
#include <QLineEdit>

namespace {

class AccountSetsTest : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        ztgl = &FormInstance(F_Ztgl);
        ztgl->FormActivate();
    }
    void TearDown() override
    {
        ztgl->FormClose();
        TShellTest::TearDown();
    }

    // No test here reopens this query, so the record counts depend on the window's clicks leaving
    // it up to date.
    TQuery& Sets() const { return F_DataModule->Q(QStringLiteral("QueryXtzt")); }
    QString Catalog(const QString& sql, const QVariantList& params = {}) const { return GetCatalogValue(sql, params); }
    // group_concat joins every default row with commas, so two defaults would read
    // "100001,100002". Comparing with a single code therefore also proves that there is only one.
    QString Defaults() const
    {
        return Catalog(QStringLiteral("select group_concat(zt_sn) from jxc_xtzt where zt_default<>0"));
    }
    // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller goes
    // on with whatever row is current.
    void Select(const QString& sn) const { ASSERT_TRUE(Sets().Locate(QStringLiteral("zt_sn"), {sn})); }
    void AddSet(const QString& name)
    {
        // The handler has to be in place before the click that brings up the dialog. It returns
        // the dialog's own result, so a name that is refused is not passed off as accepted.
        modal->Once(QStringLiteral("TF_Ztgl_Add"), [name](QDialog& d) {
            auto& f = static_cast<TF_Ztgl_Add&>(d);
            f.tname->setText(name);
            f.tnote->setText(QStringLiteral("分店(测试)"));
            f.btnOKClick();
            return f.result();
        });
        ztgl->btn_AddClick();
    }
    void Modify(const QString& sn, bool makeDefault)
    {
        // The window edits the current row of the catalogue query, so the row is chosen before the
        // click.
        Select(sn);
        modal->Once(QStringLiteral("TF_Ztgl_Modi"), [makeDefault](QDialog& d) {
            auto& f = static_cast<TF_Ztgl_Modi&>(d);
            f.chkDefault->setChecked(makeDefault);
            f.btnOKClick();
            return f.result();
        });
        ztgl->btn_ModiClick();
    }

    TF_Ztgl* ztgl = nullptr;
};

TEST_F(AccountSetsTest, ANewSetGetsTheNextCodeAndAFreshFileWithAdmin)
{
    // A name of spaces counts as empty. OK only prompts then, so the handler rejects the dialog
    // itself, and the catalogue keeps its one row.
    modal->Once(QStringLiteral("TF_Ztgl_Add"), [](QDialog& d) {
        auto& f = static_cast<TF_Ztgl_Add&>(d);
        f.tname->setText(QStringLiteral("  "));
        f.btnOKClick();
        f.reject();
        return f.result();
    });
    ztgl->btn_AddClick();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("帐套名称必须填写！"));
    EXPECT_EQ(Sets().RecordCount(), 1);

    AddSet(QStringLiteral("分店"));
    ASSERT_EQ(Sets().RecordCount(), 2);
    // After 100001 comes 100002, which also names the file. The note was typed with half-width
    // brackets and is stored with full-width ones.
    EXPECT_EQ(Catalog(QStringLiteral("select zt_dbname||'|'||zt_name||'|'||zt_note||'|'||zt_default||'|'||zt_forbid "
                                     "from jxc_xtzt where zt_sn='100002'")),
              QStringLiteral("jxc_100002.db|分店|分店（测试）|0|0"));
    // The new file is read over a connection of its own, which leaves the set in use alone. The
    // expected "admin|" also shows that the password is empty and not null, since a null would
    // make the whole joined text null.
    TConnection set(QStringLiteral("new set"));
    set.Open(AppPaths::DataFile(QStringLiteral("jxc_100002.db")));
    TStatement st(set, QStringLiteral("select a_name||'|'||a_pwd from jxc_admin"));
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Text(0), QStringLiteral("admin|"));
    EXPECT_EQ(F_DataModule->ADOConn.Path(), AppPaths::DataFile(QStringLiteral("jxc.db"))) << "the set in use stays";
}

TEST_F(AccountSetsTest, ACatalogueRowThatCannotBeWrittenLeavesNoFile)
{
    // The trigger makes the catalogue insert fail, so Create must throw and leave neither a row
    // nor the new set's file behind.
    F_DataModule->ADOConnZT.Exec(QStringLiteral(
        "create trigger refuse before insert on jxc_xtzt begin select raise(abort,'catalogue is locked'); end"));
    EXPECT_THROW(AccountSets::Create(QStringLiteral("分店"), QString()), EDbError);
    EXPECT_FALSE(QFile::exists(AppPaths::DataFile(QStringLiteral("jxc_100002.db"))));
    EXPECT_EQ(Catalog(QStringLiteral("select count(*) from jxc_xtzt")), QStringLiteral("1"));
}

TEST_F(AccountSetsTest, TheDefaultMovesAndDeletesAreRefusedWhereTheyWouldLoseTheBooks)
{
    AddSet(QStringLiteral("分店"));
    AddSet(QStringLiteral("仓库"));
    EXPECT_EQ(Defaults(), QStringLiteral("100001"));
    Modify(QStringLiteral("100002"), true);
    EXPECT_EQ(Defaults(), QStringLiteral("100002"));
    Modify(QStringLiteral("100002"), false);
    EXPECT_EQ(Defaults(), QStringLiteral("100001")) << "unticking the only default makes the built-in set default";
    // Moving the default to 100003 gives each set exactly one reason to be refused below: 100003
    // is the default, 100001 is built in, 100002 is made the set in use.
    Modify(QStringLiteral("100003"), true);

    // Only the name of the set in use changes here; the open connection stays on its file.
    Comm::AccountSetDb = QStringLiteral("jxc_100002.db");
    const struct {
        const char* sn;
        const char* refusal;
    } refused[] = {
        {"100003", "默认帐套不能删除！"},
        {"100001", "系统内置帐套不能删除！"},
        {"100002", "该帐套为当前正在使用帐套，不能删除！"},
    };
    for (const auto& r : refused) {
        Select(QLatin1String(r.sn));
        ztgl->btn_DeleClick();
        EXPECT_EQ(prompt->LastText(), QString::fromUtf8(r.refusal)) << r.sn;
    }
    EXPECT_EQ(Sets().RecordCount(), 3);

    // With jxc.db in use again, nothing protects 100002 any more. The Yes is queued before the
    // click that asks, and the file must go together with its row.
    Comm::AccountSetDb = QStringLiteral("jxc.db");
    Select(QStringLiteral("100002"));
    prompt->Answer(TAnswer::Yes);
    ztgl->btn_DeleClick();
    EXPECT_EQ(Sets().RecordCount(), 2);
    EXPECT_FALSE(QFile::exists(AppPaths::DataFile(QStringLiteral("jxc_100002.db"))));
    ExpectNoPromptProblems();
}

TEST_F(AccountSetsTest, ADisabledSetIsNotOfferedAtLogin)
{
    AddSet(QStringLiteral("分店"));
    AddSet(QStringLiteral("停用"));
    // The flag is written straight into the catalogue, so this test covers the login's list and
    // not the window that sets it.
    F_DataModule->ADOConnZT.Exec(QStringLiteral("update jxc_xtzt set zt_forbid=1 where zt_sn='100003'"));
    ztgl->FormClose();
    TF_Login& login = FormInstance(F_Login);
    login.FormActivate();
    QStringList offered;
    for (int i = 0; i < login.comZt->count(); ++i)
        offered << login.comZt->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("默认帐套"), QStringLiteral("分店")}));
    // The login form has run in between, so the usual set is opened again, and the window is
    // activated because TearDown will close it.
    OpenDatabase(QStringLiteral("jxc.db"));
    ztgl->FormActivate();
}

TEST_F(AccountSetsTest, TheSetInUseIsRestoredOnlyFromTheBackupWindow)
{
    ztgl->btnRestoreClick();
    EXPECT_EQ(prompt->LastText(),
              QStringLiteral("该帐套为当前正在使用帐套，请在软件“系统维护”窗口，\r\n\r\n打开“备份恢复数据”窗口进行恢复操作！"));
}

} // namespace
