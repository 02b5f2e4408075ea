/*
 * Drives the main window through login, menu commands, page changes, timers, help and exit, and
 * checks what appears and what reaches the database. The fixture swaps several module windows for
 * probes, logs in and shows the tip of the day, so most tests start on a window in use. Tests
 * script the answers in modal and prompt before they trigger an action, because the action opens
 * its dialogs before it returns. Results are then read from the list of shown windows, the prompt
 * texts, the endings counter, the Comm globals or a query. Many tests change a table directly and
 * call FormActivate, which makes the window take the new values.
 */
#include "OpenedUrls.h"
#include "ShellFixture.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/Product.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/rules/SysParams.h"
#include "kit/Form.h"
#include "kit/WindowRegistry.h"
#include "shell/MainCommands.h"
#include "shell/TF_MainForm.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLatin1Char>
#include <QLatin1String>
#include <QLineEdit>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include "datalayer/sql/AppPaths.h"

namespace {

// Stands in for a module window of a later subsystem: it only records being shown.
class TProbeForm : public TForm {
public:
    explicit TProbeForm(const QString& name) { setObjectName(name); }
};

// The factory captures the class name by value because it runs later, when a command asks for the
// window. The probe carries that name as its object name, which lets the shown list tell the
// probes apart.
void RegisterProbe(const QString& className)
{
    RegisterFormClass(className, [className]() -> QWidget* {
        auto* form = new TProbeForm(className);
        AdoptForm(form, [] {});
        return form;
    });
}

class MainFormTest : public TShellTest {
protected:
    void SetUp() override
    {
        // The order matters: the probes are registered before a command can ask for them, and the
        // login and tip scripts are queued before FormShow and Timer1Timer open those dialogs. The
        // tip is triggered by hand, so no test waits for the timer. Afterwards the shown list
        // already holds two names, which is why later tests count from a saved size.
        TShellTest::SetUp();
        for (const char* name : {"TF_Cgjh", "TF_Cgth", "TF_Spxs", "TF_Kccx", "TF_Ywyxstj", "TF_Kcdb", "TF_Wxcx"})
            RegisterProbe(QLatin1String(name));
        main = std::make_unique<TF_MainForm>();
        modal->Once(QStringLiteral("TF_Login"), TModalScript::Press(QStringLiteral("btnOK")));
        modal->Once(QStringLiteral("TF_Mryt"), TModalScript::Reject());
        ASSERT_TRUE(main->FormShow());
        main->Timer1Timer(); // the tip of the day after login
    }
    void TearDown() override
    {
        // The window goes first, while the fixture it was built on still stands. Left to the
        // member's destructor, it would outlive the base TearDown.
        main.reset();
        TShellTest::TearDown();
    }

    // Logs in as an operator of a new role with the given rights texts per group.
    void UseRole(const std::map<QString, QString>& rights)
    {
        // The role starts with empty rights, so a group missing from the map grants nothing. The
        // column name is joined into the statement because SQL cannot bind an identifier, while
        // the rights text is bound. The login comes last, after the role and operator rows are
        // complete.
        AddRole(QStringLiteral("100009"), QStringLiteral("测试角色"), QString());
        for (const auto& [column, text] : rights)
            ExecSqlText(QStringLiteral("update jxc_role set ") + column + QStringLiteral("=? where r_sn='100009'"), {text});
        AddOperator(QStringLiteral("100009"), QStringLiteral("测试员"), QStringLiteral("100009"), QString());
        LoginAs(QStringLiteral("测试员"));
    }

    // Takes the list size saved before an action and returns the windows shown after it. If
    // nothing was opened, the result is empty.
    QStringList ShownSince(int before) const { return modal->Shown().mid(before); }

    // The result is null when no button has this name, and the callers use it unchecked, so a
    // renamed button crashes the test instead of failing an expectation.
    QToolButton* Button(const char* name) const { return main->findChild<QToolButton*>(QLatin1String(name)); }

    std::unique_ptr<TF_MainForm> main;
};

// Builds a rights text of zeros with a 1 at each granted position, counted from 1. Positions({3},
// 13) gives 0010000000000. Each number must lie between 1 and the length, because n - 1 is used
// directly as the index.
QString Positions(std::initializer_list<int> granted, int length = 18)
{
    QString text(length, QLatin1Char('0'));
    for (int n : granted)
        text[n - 1] = QLatin1Char('1');
    return text;
}

} // namespace

TEST_F(MainFormTest, FirstShowLogsInAndFillsTheWindow)
{
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("泽川禾川管理系统 [泽川软件] 2020V2.0"));
    EXPECT_EQ(main->RzStatusPane_Admin->text(), QStringLiteral("操作员：admin"));
    EXPECT_EQ(main->RzStatusPane_Btns->text(), QStringLiteral("按F2键锁定屏幕"));
    EXPECT_EQ(main->CurrentPage(), 1);
    EXPECT_EQ(modal->Shown(), QStringList({QStringLiteral("TF_Login"), QStringLiteral("TF_Mryt")}));
}

TEST_F(MainFormTest, RefusedRightShowsItsMessageAndOpensNothing)
{
    // Each row grants just the listed rights and names either the window that opens or the refusal
    // text. The first two rows show that position 2 or position 12 of cggl is enough by itself.
    // The stock button on page 1 needs cggl 11 and kcgl 3 together, while the one on page 3 opens
    // with kcgl 3 alone. Several refused rows grant the neighbouring positions, so a check that
    // reads one place off is caught.
    const struct {
        std::map<QString, QString> rights;
        const char* button;
        const char* opens; // empty: refused
        const char* refusal;
    } cases[] = {
        {{{"cggl", Positions({2})}}, "btn_Menu1_Btn1", "TF_Cgjh", ""},
        {{{"cggl", Positions({12})}}, "btn_Menu1_Btn1", "TF_Cgjh", ""},
        {{{"cggl", Positions({3, 4, 5})}}, "btn_Menu1_Btn1", "", "您没有权限进行采购入库！"},
        {{{"cggl", Positions({11})}}, "img_Menu1_Cangku", "", "您没有权限进行商品库存查询！"},
        {{{"kcgl", Positions({3}, 13)}}, "img_Menu1_Cangku", "", "您没有权限进行商品库存查询！"},
        {{{"cggl", Positions({11})}, {"kcgl", Positions({3}, 13)}}, "img_Menu1_Cangku", "TF_Kccx", ""},
        {{{"kcgl", Positions({3}, 13)}}, "img_Menu3_Cangku", "TF_Kccx", ""},
        {{{"kcgl", Positions({1, 2, 3, 4, 7, 8, 10}, 13)}}, "btn_Menu3_Btn1", "", "您没有权限进行库存调拨！"},
        {{{"kcgl", Positions({9}, 13)}}, "btn_Menu3_Btn1", "TF_Kcdb", ""},
        {{{"qtcz", Positions({7}, 17)}}, "btn_Menu6_Btn6", "", "您没有权限进行操作员设置！"},
        {{{"qtcz", Positions({6}, 17)}}, "btn_Menu6_Btn6", "TF_Admin", ""},
        {{{"tjgl", Positions({8}, 9)}}, "btn_Menu4_Btn7", "TF_Ywyxstj", ""},
        {{{"tjgl", Positions({6}, 9)}}, "btn_Menu4_Btn7", "", "您没有权限进行业务员销售统计！"},
        {{{"tjgl", Positions({9}, 9)}}, "btn_Menu4_Btn8", "TF_Wxcx", ""},
        {{{"tjgl", Positions({1, 2, 3, 4, 5, 6, 7, 8}, 9)}, {"xsgl", Positions({1, 2, 12}, 15)}},
         "btn_Menu4_Btn8", "", "您没有权限进行微信支付宝查询！"},
        {{}, "btn_Menu1_Right6", "TF_Skin", ""}, // no right needed
    };
    for (const auto& c : cases) {
        // UseRole inserts the same role and operator codes each time, so the rows of the previous
        // case have to go first.
        ExecSqlText(QStringLiteral("delete from jxc_role where r_sn='100009'"));
        ExecSqlText(QStringLiteral("delete from jxc_admin where a_sn='100009'"));
        UseRole(c.rights);
        prompt->Clear();
        modal->On(QStringLiteral("QDialog"), TModalScript::Reject());
        // The size is taken after UseRole, so whatever the login showed does not count as opened
        // by the command.
        const int before = int(modal->Shown().size());
        main->RunCommand(QLatin1String(c.button));
        const QStringList opened = ShownSince(before);
        // Tests the first character: an empty string starts with the terminating zero and so
        // selects the refusal branch.
        if (*c.opens) {
            EXPECT_EQ(opened, QStringList{QLatin1String(c.opens)}) << c.button;
            EXPECT_TRUE(prompt->Texts().isEmpty()) << c.button;
        } else {
            EXPECT_TRUE(opened.isEmpty()) << c.button;
            EXPECT_EQ(prompt->Texts(), QStringList{QString::fromUtf8(c.refusal)}) << c.button;
        }
    }
}

TEST_F(MainFormTest, WholeDocumentReturnOpensTheReturnWindow)
{
    // The purchase window leaves a document number in Comm::ReturnDocNo and closes. The command
    // that opened it must notice the number and open the return window next, even though the
    // purchase dialog was rejected.
    modal->On(QStringLiteral("TF_Cgjh"), [](QDialog& d) {
        EXPECT_EQ(Comm::MenuOpenFlag, QStringLiteral("0"));
        Comm::ReturnDocNo = QStringLiteral("CJ26121210001");
        d.reject();
        return int(QDialog::Rejected);
    });
    // The number is copied while the return window is open, because the command has emptied
    // Comm::ReturnDocNo by the time it returns.
    QString handedOver;
    modal->On(QStringLiteral("TF_Cgth"), [&handedOver](QDialog&) {
        handedOver = Comm::ReturnDocNo;
        return int(QDialog::Rejected);
    });
    const int before = int(modal->Shown().size());
    main->RunCommand(QStringLiteral("btn_Menu1_Btn1"));
    EXPECT_EQ(ShownSince(before), QStringList({QStringLiteral("TF_Cgjh"), QStringLiteral("TF_Cgth")}));
    EXPECT_EQ(handedOver, QStringLiteral("CJ26121210001"));
    EXPECT_TRUE(Comm::ReturnDocNo.isEmpty());

    // This time the purchase window leaves no number, so it has to be the one window shown. A
    // number kept from the first run would open the return window again.
    modal->On(QStringLiteral("TF_Cgjh"), TModalScript::Reject());
    const int again = int(modal->Shown().size());
    main->RunCommand(QStringLiteral("btn_Menu1_Btn1"));
    EXPECT_EQ(ShownSince(again), QStringList{QStringLiteral("TF_Cgjh")});
}

TEST_F(MainFormTest, PagesSetTheShortcutBar)
{
    // Page 0 marks the commands of the shortcut bar. isHidden reads the button's own hidden state,
    // whereas isVisible would also be false because of a hidden parent. Cutting the ten characters
    // of the prefix turns btn_Menu1_Right1 into Right1, and the names come out in the order of
    // MainCommands.
    const auto visibleShortcuts = [this] {
        QStringList shown;
        for (const TMainCommand& c : MainCommands())
            if (c.page == 0 && !Button(c.button.toLatin1().constData())->isHidden())
                shown << c.button.mid(int(qstrlen("btn_Menu1_")));
        return shown;
    };
    const struct {
        int page;
        QStringList shortcuts;
    } cases[] = {
        {1, {"Right1", "Right2", "Right4", "Right5", "Right6"}}, {2, {"Right1", "Right3", "Right4", "Right5", "Right6"}},
        {3, {"Right1", "Right2", "Right4", "Right5", "Right6"}}, {6, {"Right6", "Right7", "Right8", "RightA"}},
        {7, {"Right1", "Right2", "Right4", "Right5", "Right6", "Right9"}},
    };
    for (const auto& c : cases) {
        // Clicks the page's own menu button instead of calling ShowPage, so the connection from
        // button to page is tested as well.
        Button(QStringLiteral("menu%1_btn").arg(c.page).toLatin1().constData())->click();
        EXPECT_EQ(main->CurrentPage(), c.page);
        EXPECT_EQ(visibleShortcuts(), c.shortcuts) << c.page;
    }
}

// The reports page lays out the commands it shows in reading order: while the
// payment switch hides three reports, the others and the payment log close up.
TEST_F(MainFormTest, MobilePaymentHidesThreeReportButtons)
{
    // Describes the layout as text, one entry per shown command with its row and column, as in
    // Btn3@0,0. A button that is hidden but still holds a cell shows up as a gap in the positions
    // of the others. Returning a std::string keeps a failed comparison readable.
    const auto cells = [this] {
        QStringList shown;
        for (const TMainCommand& c : MainCommands()) {
            QToolButton* b = Button(c.button.toLatin1().constData());
            if (c.page != 4 || b->isHidden())
                continue;
            auto* grid = b->parentWidget()->findChild<QGridLayout*>();
            int row = -1, column = -1, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(b), &row, &column, &rows, &columns);
            shown << c.button.mid(int(qstrlen("btn_Menu4_"))) + QStringLiteral("@%1,%2").arg(row).arg(column);
        }
        return shown.join(u' ').toStdString();
    };
    // The grid has three columns, so the shown command with index i belongs in row i / 3 and
    // column i % 3. With payment on, Btn8 is the fifth shown command, index 4, and lands at 1,1.
    // With payment off it has index 7 and lands at 2,1.
    const struct {
        bool payment;
        std::string cells;
    } cases[] = {
        {true, "Btn3@0,0 Btn4@0,1 Btn6@0,2 Btn7@1,0 Btn8@1,1 Cangku@1,2"},
        {false, "Btn1@0,0 Btn2@0,1 Btn3@0,2 Btn4@1,0 Btn5@1,1 Btn6@1,2 Btn7@2,0 Btn8@2,1 Cangku@2,2"},
    };
    for (const auto& c : cases) {
        ExecSqlText(QStringLiteral("update jxc_xtcs set cs_wxzf=?"), {c.payment ? 1 : 0});
        // The changed switch has to be read before the page is laid out, so the activation comes
        // first.
        main->FormActivate();
        main->ShowPage(4);
        for (const char* name : {"btn_Menu4_Btn1", "btn_Menu4_Btn2", "btn_Menu4_Btn5"})
            EXPECT_EQ(Button(name)->isHidden(), c.payment) << name;
        EXPECT_EQ(cells(), c.cells) << c.payment;
    }
}

TEST_F(MainFormTest, BackupTimerRunsOnlyWithAPositiveInterval)
{
    // Replaces the whole table by one row, so each activation below finds just the settings of its
    // own step.
    const auto settings = [](int automatic, const QVariant& hours) {
        ExecSqlText(QStringLiteral("delete from jxc_backup"));
        ExecSqlText(QStringLiteral("insert into jxc_backup (back_auto,back_sj,back_days,back_path,back_exit) "
                                   "values (?,?,0,'',0)"),
                    {automatic, hours});
    };
    settings(1, 0);
    main->FormActivate();
    EXPECT_FALSE(main->TimerBackUp.isActive());
    settings(1, -3);
    main->FormActivate();
    EXPECT_FALSE(main->TimerBackUp.isActive());
    settings(1, 2);
    main->FormActivate();
    EXPECT_TRUE(main->TimerBackUp.isActive());
    EXPECT_EQ(main->TimerBackUp.interval(), 2 * 3600000);
    // The timer is still running from the previous step, so this shows that an activation also
    // stops a running timer.
    settings(0, 2);
    main->FormActivate();
    EXPECT_FALSE(main->TimerBackUp.isActive());
    // 100000 hours are 360,000,000,000 milliseconds, while an int ends at 2,147,483,647, which is
    // a little under 597 hours.
    settings(1, 100000); // past what a timer holds: the longest interval instead of an overflow
    main->FormActivate();
    EXPECT_TRUE(main->TimerBackUp.isActive());
    EXPECT_GT(main->TimerBackUp.interval(), 0);
}

TEST_F(MainFormTest, TipAfterLoginFollowsItsParameter)
{
    for (const int on : {1, 0}) {
        ExecSqlText(QStringLiteral("update jxc_xtcs set cs_mryt=?"), {on});
        // The parameter is cached, and no activation happens here to refresh it, so the cache is
        // loaded by hand before the timer is armed.
        LoadSysParams();
        modal->On(QStringLiteral("TF_Mryt"), TModalScript::Reject());
        const int before = int(modal->Shown().size());
        main->ArmTipTimer();
        // Calling the handler directly stands for the timer running out. It has to stop the timer
        // in both cases, or the tip would come up again at the next interval.
        main->Timer1Timer();
        EXPECT_FALSE(main->Timer1.isActive());
        EXPECT_EQ(ShownSince(before), on ? QStringList{QStringLiteral("TF_Mryt")} : QStringList()) << on;
    }
}

TEST_F(MainFormTest, ExitAsksAndLogsOnYes)
{
    // A No must keep the window open and end nothing. The second close then asks afresh, so the
    // question appears twice in the uncleared prompt list. The log is read newest first because
    // the login may have written entries before.
    prompt->Answer(TAnswer::No);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(endings, 0);
    prompt->Answer(TAnswer::Yes);
    EXPECT_TRUE(main->close());
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(prompt->Texts(), QStringList({QStringLiteral("是否要退出系统？"), QStringLiteral("是否要退出系统？")}));
    EXPECT_EQ(prompt->Shown().last().caption, QStringLiteral("信息提醒"));
    EXPECT_EQ(GetSqlValue(QStringLiteral("select log_note from jxc_log order by id desc limit 1")), QStringLiteral("退出系统"));
}

TEST_F(MainFormTest, OperatorSwitchChangesTheOperator)
{
    AddOperator(QStringLiteral("100002"), QStringLiteral("李四"), QStringLiteral("100001"), QStringLiteral("ls"));
    // The checks inside the script run while the dialog is open, the one time when EditMode holds
    // hb; after the switch it must be empty again. Press builds a script, which is called at once
    // on this dialog after its fields are filled.
    modal->Once(QStringLiteral("TF_Login"), [](QDialog& d) {
        EXPECT_EQ(Comm::EditMode, QStringLiteral("hb"));
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("comAdmin"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("李四")));
        d.findChild<QLineEdit*>(QStringLiteral("tpwd"))->setText(QStringLiteral("ls"));
        return TModalScript::Press(QStringLiteral("btnOK"))(d);
    });
    main->OperatorSwitch();
    EXPECT_TRUE(Comm::EditMode.isEmpty());
    EXPECT_EQ(Comm::OperatorName, QStringLiteral("李四"));
    EXPECT_EQ(main->RzStatusPane_Admin->text(), QStringLiteral("操作员：李四"));
    // The timer is armed again, so the new operator gets the tip check too.
    EXPECT_TRUE(main->Timer1.isActive());
}

// Its speed is measured in bench/ (the parameter cache's reload).
TEST_F(MainFormTest, ActivationReloadsTheParameterCache)
{
    // Written past the program, so the new short name can reach the title only by a reload.
    ExecSqlText(QStringLiteral("update jxc_company set c_jc='新简称'"));
    main->FormActivate();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("泽川禾川管理系统 [新简称] 2020V2.0"));
}

// The help pane names the product's web address between the help hint and the
// slogan, words as they read, and a click on the address opens it on the desktop.
TEST_F(MainFormTest, HelpPaneShowsTheWebAddressAsALinkThatOpens)
{
    QLabel& pane = *main->RzStatusPane_Help;
    const QString hint = QStringLiteral("按F1键查看帮助文档  ");
    EXPECT_EQ(ShownText(pane), hint + ProductWebAddress + QStringLiteral("  专业的进销存管理软件"));
    EXPECT_FALSE(HoldsMarkup(ShownText(pane))) << ShownText(pane).toStdString();
    // Room for the whole text, as on the smallest screen the program serves.
    main->setWindowState(Qt::WindowNoState);
    main->resize(1024, 740);
    // Delivers the pending layout events, so the click position is computed from the final
    // geometry of the pane.
    QApplication::sendPostedEvents();
    // Has to exist before the click so that it receives the address.
    TOpenedUrls opened(QStringLiteral("https"));
    ClickShownText(pane, hint, ProductWebAddress);
    EXPECT_EQ(opened.Urls(), QList<QUrl>{QUrl(ProductWebAddress)});
}

using FirstLoginTest = TShellTest;

// How soon the login follows is measured in bench/.
TEST_F(FirstLoginTest, ShowingTheMainWindowOpensTheLoginWhoseCancelEndsTheProgram)
{
    // Uses the plain fixture, because the SetUp of MainFormTest has already logged in. A cancelled
    // login makes FormShow return false and counts one ending, and no tip follows.
    modal->Once(QStringLiteral("TF_Login"), TModalScript::Press(QStringLiteral("btnCancel")));
    TF_MainForm main;
    EXPECT_FALSE(main.FormShow());
    EXPECT_EQ(modal->Shown(), QStringList{QStringLiteral("TF_Login")});
    EXPECT_EQ(endings, 1);
}

// Help opens in the program's own help window, also where no browser is
// registered; a missing page is named instead of nothing happening.
TEST_F(MainFormTest, HelpPagesOpenInTheHelpWindow)
{
    // The cases below expect their pages in the program's home, so it is filled before the first
    // one opens.
    AppPaths::PopulateHome();
    struct {
        std::function<void()> open;
        QString page;
    } const cases[] = {
        {[this] { main->findChild<QToolButton*>(QStringLiteral("btn_Help"))->click(); }, QStringLiteral("readme2.htm")},
        {[this] {
             // sendEvent delivers the key straight to the window before it returns, so neither
             // focus nor an event loop is needed, and the event may live on the stack.
             QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
             QApplication::sendEvent(main.get(), &f1);
         },
         QStringLiteral("readme.htm")},
    };
    for (const auto& c : cases) {
        QString shown;
        modal->Once(QStringLiteral("TF_Rjbz"), [&shown](QDialog& d) {
            shown = d.findChild<QTextBrowser*>(QStringLiteral("helpView"))->source().toLocalFile();
            return int(QDialog::Rejected);
        });
        c.open();
        EXPECT_EQ(shown, AppPaths::File(c.page));
    }
    // With the page gone, the same button must report the full path in a prompt.
    QFile::remove(AppPaths::File(QStringLiteral("readme2.htm")));
    main->findChild<QToolButton*>(QStringLiteral("btn_Help"))->click();
    EXPECT_EQ(prompt->LastText(), QStringLiteral("找不到帮助文件：") + AppPaths::File(QStringLiteral("readme2.htm")));
}
