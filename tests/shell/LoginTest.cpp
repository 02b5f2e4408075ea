/*
 * Drives the login window through its handlers and checks what a login, a refusal or a cancel
 * leaves behind in the Comm globals, the database connection, the log and the main window.
 * Activating the window fills the account set and operator lists, choosing a set moves the
 * connection to it at once, and OK then checks the password and records the login. Cancelling ends
 * the program at a first login, but during an operator switch, marked by EditMode "hb", it goes
 * back to the set in use.
 */
#include "FileBytes.h"
#include "LinkTrap.h"
#include "SetAsFound.h"
#include "ShellFixture.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Schema.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/WindowRegistry.h"
#include "shell/PasswordHash.h"
#include "shell/TF_Login.h"
#include "shell/TF_MainForm.h"
#include <QComboBox>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class LoginTest : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        // These are static and outlive a test. Clearing them lets a later isEmpty() check prove
        // that a refused login stored nothing.
        for (QString* s : {&Comm::OperatorSn, &Comm::OperatorName, &Comm::OperatorRoleSn, &Comm::AccountSetDb,
                           &Comm::AccountSetName})
            s->clear();
        login = &FormInstance(F_Login);
    }

    // A second account set "分店" (code 100002) with its own operators.
    void AddBranchSet(bool forbidden)
    {
        // The order matters: the file and its operator are in place before the catalog row that
        // makes the login window list the set.
        const QString file = AppPaths::AccountSetFileName(QStringLiteral("100002"));
        Schema::CreateAccountSetFile(AppPaths::DataFile(file));
        // Uses connections of its own, so the one the program works on stays where it is.
        TConnection branch(QStringLiteral("branch"));
        branch.Open(AppPaths::DataFile(file));
        // The new file already holds admin, so this operator comes second in the list. The empty
        // password lets him log in with an empty field.
        branch.Exec(QStringLiteral("insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) values "
                                   "('100002','店长','100001','',0)"));
        TConnection catalog(QStringLiteral("catalog"));
        catalog.Open(AppPaths::DataFile(AppPaths::kCatalogDbName));
        // The catalog stores the bare file name, not the full path; `forbidden` decides whether
        // the set is offered.
        catalog.Exec(QStringLiteral("insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname,zt_dbpwd) "
                                    "values ('100002','分店',0,?,'',?,'')"),
                     {forbidden ? 1 : 0, file});
    }

    QStringList Items(const QComboBox* combo) const
    {
        // Keeps the list order, which the tests rely on when they choose by index.
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    void Type(const QString& password) { login->tpwd->setText(password); }

    // The branch set (the second) chosen in a fresh login is refused with
    // `told` alone: nobody is offered to log in as, and OK stays disabled.
    void ExpectTheBranchRefused(const QString& told)
    {
        // Needs AddBranchSet(false) first, so that index 1 exists. Prompts from before the choice
        // are dropped, so `told` must be the only one the choice itself raises.
        login->FormActivate();
        prompt->Clear();
        login->comZt->setCurrentIndex(1);
        EXPECT_EQ(prompt->Texts(), QStringList{told});
        EXPECT_EQ(Items(login->comAdmin), QStringList());
        EXPECT_FALSE(login->btnOK->isEnabled());
    }

    TF_Login* login = nullptr;
};

} // namespace

TEST_F(LoginTest, WrongPasswordIsRefusedAndTheWindowStays)
{
    AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100001"), QStringLiteral("zs"));
    login->FormActivate();
    login->comAdmin->setCurrentIndex(login->comAdmin->findText(QStringLiteral("张三")));
    // The hint about an empty initial password must not show for an operator who has one.
    EXPECT_EQ(login->lMsg->text(), QString());
    Type(QStringLiteral("wrong"));
    login->btnOKClick();
    EXPECT_EQ(prompt->Texts(), QStringList{QStringLiteral("用户密码不正确，请重新输入！")});
    // A dialog's result stays 0 until it is accepted, so the window has not let anyone in.
    EXPECT_EQ(login->result(), 0);
    // The wrong password is wiped but OK stays enabled, so the operator can type again at once.
    EXPECT_TRUE(login->tpwd->text().isEmpty());
    EXPECT_TRUE(login->btnOK->isEnabled());
    EXPECT_TRUE(Comm::OperatorName.isEmpty());
    EXPECT_EQ(endings, 0);
}

TEST_F(LoginTest, EmptyStoredPasswordLogsInWithAnEmptyField)
{
    // Built before the login, which fills its status panes and starts its timer.
    TF_MainForm main;
    login->FormActivate();
    EXPECT_EQ(Items(login->comZt), QStringList{QStringLiteral("默认帐套")});
    EXPECT_EQ(login->comAdmin->currentText(), QStringLiteral("admin"));
    EXPECT_EQ(login->lMsg->text(), QStringLiteral("初始密码为空"));
    login->btnOKClick();
    EXPECT_EQ(login->result(), int(QDialog::Accepted));
    EXPECT_EQ(Comm::OperatorName, QStringLiteral("admin"));
    EXPECT_EQ(Comm::OperatorSn, QStringLiteral("100001"));
    EXPECT_EQ(Comm::OperatorRoleSn, QStringLiteral("100001"));
    EXPECT_EQ(Comm::AccountSetDb, QStringLiteral("jxc.db"));
    EXPECT_EQ(Comm::AccountSetName, QStringLiteral("默认帐套"));
    EXPECT_FALSE(Comm::LocalIp.isEmpty());
    // Reads the newest log row by id and joins note and operator, so one comparison covers both.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select log_note||'/'||a_name from jxc_log order by id desc limit 1")),
              QStringLiteral("登录系统/admin"));
    EXPECT_EQ(main.RzStatusPane_Admin->text(), QStringLiteral("操作员：admin"));
    EXPECT_EQ(main.RzStatusPane_Rj->text(), QStringLiteral("当前帐套:默认帐套"));
    EXPECT_TRUE(main.Timer1.isActive());
    EXPECT_EQ(main.Timer1.interval(), 200);
    EXPECT_FALSE(login->btnOK->isEnabled());
    EXPECT_EQ(endings, 0);
}

TEST_F(LoginTest, PasswordsAreAcceptedExactlyAsTyped)
{
    // The accepted rows hold characters with a meaning in SQL or in patterns. The refused ones
    // differ by outer spaces, an extra ^, a curly quote or a full-width percent sign, so nothing
    // may be trimmed, stripped or folded before comparing.
    const struct {
        const char* password;
        const char* tried;
        bool accepted;
    } cases[] = {
        {"it's", "it's", true},  {"a-b/(c)", "a-b/(c)", true}, {"50%,ok", "50%,ok", true}, {"pass", " pass ", false},
        {"pass", "pa^ss", false}, {"it's", "it‘s", false},      {"100%", "100％", false},
    };
    for (const auto& c : cases) {
        // Removes the operator of the row before, so that each case adds number 100002 with its
        // own password.
        ExecSqlText(QStringLiteral("delete from jxc_admin where a_sn='100002'"));
        AddOperator(QStringLiteral("100002"), QStringLiteral("张三"), QStringLiteral("100001"),
                    QString::fromUtf8(c.password));
        // Activating again makes the window read the operator just added.
        login->FormActivate();
        login->comAdmin->setCurrentIndex(login->comAdmin->findText(QStringLiteral("张三")));
        Type(QString::fromUtf8(c.tried));
        prompt->Clear();
        login->btnOKClick();
        EXPECT_EQ(login->result() == int(QDialog::Accepted), c.accepted) << c.password << " / " << c.tried;
        EXPECT_EQ(prompt->Texts(), c.accepted ? QStringList() : QStringList{QStringLiteral("用户密码不正确，请重新输入！")});
        // An accepted result would otherwise still stand when the next, refused case is checked.
        login->setResult(0);
    }
}

TEST_F(LoginTest, OlderPasswordFormsLogInOnceAndAreStoredAsArgon2id)
{
    // The older forms hold a curly quote where the user types a straight one, once as plain text
    // and once as a digest. Typing it's must match both.
    for (const QString& older : {QStringLiteral("it‘s"), OlderPasswordDigest(QStringLiteral("it‘s"))}) {
        // Overwrites the hash stored by the round before, so the second round really starts from
        // the digest.
        ExecSqlText(QStringLiteral("update jxc_admin set a_pwd=? where a_sn='100001'"), {older});
        login->FormActivate();
        Type(QStringLiteral("it's"));
        login->btnOKClick();
        ASSERT_EQ(login->result(), int(QDialog::Accepted)) << older.toStdString();
        login->setResult(0);
        const QString kept = GetSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_sn='100001'"));
        EXPECT_TRUE(kept.startsWith(QStringLiteral("$argon2id$"))) << kept.toStdString();
        // The new hash is made from the text as typed, so the curly spelling that the old form
        // held no longer matches.
        EXPECT_TRUE(PasswordHash::Matches(kept, QStringLiteral("it's")));
        EXPECT_FALSE(PasswordHash::Matches(kept, QStringLiteral("it‘s")));
    }
}

TEST_F(LoginTest, ASetThatCannotBeWrittenLeavesTheWindowUsable)
{
    TF_MainForm main;
    // What a set locked by another program or a read-only folder does to the login's writes.
    ExecSqlText(QStringLiteral("create trigger refuse_log before insert on jxc_log begin "
                               "select raise(abort,'attempt to write a readonly database'); end"));
    // Stored as plain text on purpose: a login that succeeds would replace it with a hash, so
    // finding 'abc' afterwards shows that this write was undone together with the failed log
    // entry.
    ExecSqlText(QStringLiteral("update jxc_admin set a_pwd='abc' where a_sn='100001'"));
    login->FormActivate();
    Type(QStringLiteral("abc"));
    login->btnOKClick();
    ASSERT_EQ(prompt->Texts().size(), 1);
    // Compares only the beginning, which ends with the database's own error text; more may follow.
    EXPECT_TRUE(prompt->LastText().startsWith(QStringLiteral(
        "登录信息无法写入帐套数据库（帐套可能正被其他程序使用，或所在的文件夹只读），请稍后重试！\r\n\r\n"
        "attempt to write a readonly database")))
        << prompt->LastText().toStdString();
    EXPECT_NE(login->result(), int(QDialog::Accepted));
    EXPECT_TRUE(login->btnOK->isEnabled());
    EXPECT_TRUE(Comm::OperatorName.isEmpty());
    // The main window must not start working for an operator who was not let in.
    EXPECT_FALSE(main.Timer1.isActive());
    EXPECT_EQ(GetSqlValue(QStringLiteral("select a_pwd from jxc_admin where a_sn='100001'")), QStringLiteral("abc"))
        << "nothing of the failed login is kept";
    EXPECT_EQ(endings, 0);

    ExecSqlText(QStringLiteral("drop trigger refuse_log"));
    // Nothing is typed again, so the password must still be in the field after a failed write,
    // unlike after a wrong password.
    login->btnOKClick();
    EXPECT_EQ(login->result(), int(QDialog::Accepted));
    EXPECT_EQ(Comm::OperatorName, QStringLiteral("admin"));
}

TEST_F(LoginTest, ChangingTheAccountSetRefillsTheOperatorsFromIt)
{
    AddBranchSet(false);
    login->FormActivate();
    EXPECT_EQ(Items(login->comZt), QStringList({QStringLiteral("默认帐套"), QStringLiteral("分店")}));
    login->comZt->setCurrentIndex(1);
    EXPECT_EQ(Items(login->comAdmin), QStringList({QStringLiteral("admin"), QStringLiteral("店长")}));
    // The connection has moved already, before OK is pressed; the operators listed above come from
    // this file.
    EXPECT_TRUE(F_DataModule->ADOConn.Path().endsWith(QStringLiteral("jxc_100002.db")));
    login->comAdmin->setCurrentIndex(1);
    login->btnOKClick();
    EXPECT_EQ(Comm::AccountSetDb, QStringLiteral("jxc_100002.db"));
    EXPECT_EQ(Comm::AccountSetName, QStringLiteral("分店"));
    // Read through the connection that is now on the branch, so the entry lies in the branch's own
    // log.
    EXPECT_EQ(GetSqlValue(QStringLiteral("select a_name from jxc_log where log_note='登录系统'")), QStringLiteral("店长"));
}

TEST_F(LoginTest, DisabledAccountSetsAreNotOffered)
{
    // The set is complete and differs from an offered one only in its zt_forbid of 1.
    AddBranchSet(true);
    login->FormActivate();
    EXPECT_EQ(Items(login->comZt), QStringList{QStringLiteral("默认帐套")});
}

TEST_F(LoginTest, CancellingTheFirstLoginEndsTheProgram)
{
    login->FormActivate();
    login->btnCancelClick();
    // EditMode is empty here, so there is no earlier login to return to and the program is ended
    // exactly once.
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(Comm::OperatorName.isEmpty());
}

// A set this user may not write (copied from a CD) chosen in the operator
// switch is not opened: the operator is told which file and what to do, and
// no operator of it is offered. Another set chosen then logs in, and Esc
// returns to the set in use.
TEST_F(LoginTest, ASetThisUserMayNotWriteIsNotOpenedAndTheOperatorIsToldWhy)
{
    AddBranchSet(false);
    login->FormActivate();
    login->btnOKClick(); // admin on the default set
    const QString defaultPath = F_DataModule->ADOConn.Path();
    const QString branch = AppPaths::DataFile(AppPaths::AccountSetFileName(QStringLiteral("100002")));
    const TReadOnlyPath readOnly(branch);
    // Root can write a file whatever its permission bits say, so there the test may have nothing
    // to check and is skipped.
    if (!readOnly.Made())
        GTEST_SKIP() << "no file this user cannot write could be made (no read-only mount for root)";
    // Marks an operator switch, so that cancelling further down returns to the set in use and does
    // not end the program.
    Comm::EditMode = QStringLiteral("hb");
    ExpectTheBranchRefused(QStringLiteral("数据库文件 ") + QDir::toNativeSeparators(branch)
                           + QStringLiteral(" 是只读的，本系统无法写入，请给当前用户该文件的写入权限"
                                            "后重试，刚才的操作没有完成。"));
    // SQLite makes these files beside a database it opens in WAL mode; finding neither shows that
    // the refused set was left alone.
    for (const char* side : {"-wal", "-shm"})
        EXPECT_FALSE(QFileInfo::exists(branch + QLatin1String(side))) << side;
    login->comZt->setCurrentIndex(0);
    EXPECT_EQ(Items(login->comAdmin), QStringList{QStringLiteral("admin")});
    EXPECT_TRUE(login->btnOK->isEnabled());
    // Chooses the refused set once more, so that the cancel has to find its way back from a set
    // that never opened.
    login->comZt->setCurrentIndex(1);
    login->btnCancelClick();
    // SetUp does not reset this global, so a value left here would change how cancelling works in
    // later tests.
    Comm::EditMode.clear();
    EXPECT_EQ(F_DataModule->ADOConn.Path(), defaultPath);
    EXPECT_EQ(Comm::AccountSetDb, QStringLiteral("jxc.db"));
    EXPECT_EQ(endings, 0);
}

// A link another clerk left in the home in place of a set's file, its log or
// its shared memory: the set chosen is not opened, the operator is told
// which file stands there, and what the link points to keeps its bytes and mode.
TEST_F(LoginTest, ALinkInPlaceOfASetsFileIsNeverOpenedAndTheOperatorIsToldWhich)
{
    AddBranchSet(false);
    // The data folder of a home clerks share: what the program makes there is their group's.
    ASSERT_TRUE(QFile::setPermissions(AppPaths::DataFile(QString()), QFile::permissions(AppPaths::DataFile(QString()))
                                                                         | QFile::ReadGroup | QFile::WriteGroup
                                                                         | QFile::ExeGroup));
    const QString branch = AppPaths::DataFile(AppPaths::AccountSetFileName(QStringLiteral("100002")));
    // SQLite writes to all three paths, so a link at any one of them must be enough to refuse the
    // set.
    for (const QString& file : QStringList{branch, branch + QStringLiteral("-wal"), branch + QStringLiteral("-shm")}) {
        SCOPED_TRACE(file.toStdString());
        // Saved before the trap takes the path over, because in the first round that path is the
        // database itself.
        const QByteArray set = FileBytes(branch);
        const TLinkTrap trap(file);
        ExpectTheBranchRefused(QStringLiteral("文件 ") + QDir::toNativeSeparators(file)
                               + QStringLiteral(" 不是普通文件，而是一个链接（可能是其他用户放置的），"
                                                "本系统不向它写入。请查明原因并删除它后重试，刚才的操作没有完成。"));
        EXPECT_TRUE(trap.Untouched()) << trap.Now();
        // The link must still be there: the program reports it but neither removes nor replaces
        // it.
        EXPECT_TRUE(trap.LinkStands());
        QFile::remove(file);
        // The -wal and -shm rounds need a real database at the branch path again; for those two,
        // removing the link is enough.
        if (file == branch)
            WriteBytes(branch, set);
        // Leaves the refused entry, so that choosing index 1 in the next round is a change again.
        login->comZt->setCurrentIndex(0);
    }
}

TEST_F(LoginTest, CancellingASwitchKeepsTheOperatorAndTheSet)
{
    AddBranchSet(false);
    login->FormActivate();
    login->btnOKClick(); // admin on the default set
    ASSERT_EQ(Comm::OperatorName, QStringLiteral("admin"));
    const QString defaultPath = F_DataModule->ADOConn.Path();
    // The Cancel button and the title bar reach the window by different methods, and both have to
    // restore the set.
    for (const bool byTitleBar : {false, true}) {
        Comm::EditMode = QStringLiteral("hb");
        login->FormActivate();
        login->comZt->setCurrentIndex(1);
        // Proves that the choice really moved the connection; otherwise finding the default path
        // afterwards would say nothing.
        ASSERT_NE(F_DataModule->ADOConn.Path(), defaultPath);
        if (byTitleBar)
            login->reject();
        else
            login->btnCancelClick();
        Comm::EditMode.clear();
        EXPECT_EQ(F_DataModule->ADOConn.Path(), defaultPath);
        EXPECT_EQ(Comm::OperatorName, QStringLiteral("admin"));
        EXPECT_EQ(Comm::AccountSetDb, QStringLiteral("jxc.db"));
    }
    // Neither way out of a switch may end the program, unlike a cancelled first login.
    EXPECT_EQ(endings, 0);
}
