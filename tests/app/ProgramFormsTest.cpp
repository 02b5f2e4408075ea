/*
 * Runs the real main window against a scripted modal service and checks what its buttons, labels
 * and timer bring up. The fixture registers the windows, builds the main window and logs in, so
 * each test starts with TF_Login already in the list of shown windows. Tests queue scripts on
 * modal before they click or fire the timer, because a script has to be waiting when its window
 * opens. They then compare the class names in modal->Shown(), or what a script captured while its
 * window was up. Where prompt->Texts() must be empty, an unexpected message fails the test too.
 */
#include "TestHome.h"
#include "WindowTestHelpers.h"
#include "app/ProgramForms.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Query.h"
#include "datalayer/sql/SqlFunctions.h"
#include "kit/DataGrid.h"
#include "kit/WindowRegistry.h"
#include "payment/PaymentForms.h"
#include "report/TF_Bbsj.h"
#include "reports/TF_Kcbj.h"
#include "shell/FormatSettings.h"
#include "shell/MainCommands.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include <QLabel>
#include <QLatin1String>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace {

// The program's own registration and its main window, logged in as the administrator.
class ProgramFormsTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        FormatSettings::ForceIsoFormats();
        // An empty action stands in while the main window lives, so a request to end the
        // application does nothing here; TearDown clears it again.
        SetEndApplication([] {});
        RegisterProgramForms();
        main = std::make_unique<TF_MainForm>();
        // Queued ahead of FormShow, which brings up the login and gives its result back to the
        // assertion below.
        modal->Once(QStringLiteral("TF_Login"), TModalScript::Press(QStringLiteral("btnOK")));
        ASSERT_TRUE(main->FormShow());
        ASSERT_EQ(Comm::OperatorRoleSn, QStringLiteral("100001"));
    }
    void TearDown() override
    {
        // The window goes first, while the empty end action and the base fixture's home are still
        // in place.
        main.reset();
        SetEndApplication({});
        TTestHome::TearDown();
    }

    // Null when the main window has no tool button of that name.
    QToolButton* Button(const QString& name) const { return main->findChild<QToolButton*>(name); }

    std::unique_ptr<TF_MainForm> main;
};

// The labels of a window, each polished as before it is first shown, whose
// shown text holds markup: the window, the label and what it shows.
QStringList LabelsShowingMarkup(const QString& windowClass, const QWidget& window)
{
    QStringList found;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        label->ensurePolished();
        // The same ShownText is tested and reported, so a failure prints exactly what was judged;
        // an empty list means no label failed.
        if (HoldsMarkup(ShownText(*label)))
            found << windowClass + QLatin1Char(' ') + label->objectName() + QStringLiteral(": ") + ShownText(*label);
    }
    return found;
}

TEST_F(ProgramFormsTest, EveryCommandWhoseWindowExistsIsEnabledAndOpens)
{
    // A standing answer, unlike Once: the loop opens one window after another and each has to be
    // closed.
    modal->On(QStringLiteral("QDialog"), TModalScript::Reject());
    for (const TMainCommand& c : MainCommands()) {
        QToolButton* b = Button(c.button);
        ASSERT_NE(b, nullptr) << c.button.toStdString();
        EXPECT_EQ(b->isEnabled(), FormClassExists(c.formClass)) << c.button.toStdString();
        if (!b->isEnabled())
            continue;
        // Shown() keeps growing from the login on, so the entries past this count are those of
        // this click. If nothing opened, value(0) gives an empty string and the comparison fails
        // without reading out of range.
        const int before = int(modal->Shown().size());
        b->click();
        EXPECT_EQ(modal->Shown().mid(before).value(0), c.formClass) << c.button.toStdString();
    }
    // These are checked by registration alone, whether or not a command above opened them.
    for (const char* linked : {"TF_Admin", "TF_Role", "TF_Bbsj", "TF_PrinSele", "TF_Wxfk", "TF_Wxcx"})
        EXPECT_TRUE(FormClassExists(QLatin1String(linked))) << linked;
    EXPECT_TRUE(prompt->Texts().isEmpty()) << prompt->Texts().join('\n').toStdString();
}

// The question of a sale closed unsaved after its payment sends the clerk to
// the payment log by the names the main window shows: its page and its button.
TEST_F(ProgramFormsTest, PaidSaleQuestionNamesWhereThePaymentLogOpens)
{
    const auto& commands = MainCommands();
    const auto log = std::find_if(commands.begin(), commands.end(),
                                  [](const TMainCommand& c) { return c.formClass == QLatin1String("TF_Wxcx"); });
    ASSERT_NE(log, commands.end());
    ASSERT_GE(log->page, 1);
    // Pages count from 1 and captions from 0: page 1 takes caption 0, hence the lower bound
    // asserted above.
    const QString place = QStringLiteral("主窗口“") + MainPageCaptions().value(log->page - 1) + QStringLiteral("”页的“")
        + log->caption + QStringLiteral("”");
    EXPECT_TRUE(UnsavedPaidSaleQuestion(QStringLiteral("XS2103010001"), 1234).contains(place)) << place.toStdString();
    EXPECT_EQ(log->caption, FormByClass(log->formClass)->windowTitle()) << "the button bears the window's caption";
}

// No window of the program shows markup in a label: its own links are drawn
// as links, everything else as the words it holds.
TEST_F(ProgramFormsTest, NoLabelOfAnyWindowShowsMarkup)
{
    QStringList found = LabelsShowingMarkup(QStringLiteral("TF_MainForm"), *main);
    for (const QString& windowClass : FormClasses())
        found << LabelsShowingMarkup(windowClass, *FormByClass(windowClass));
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompt->Texts().isEmpty()) << prompt->Texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProgramFormsTest, DesignerBoardOpensFromTheMainWindow)
{
    AppPaths::PopulateHome();
    QString designed;
    // The click runs inside the board's own script, so the designer opens and closes before the
    // board is rejected. That nesting gives the order TF_Bbsj, TReportDesigner expected below.
    modal->Once(QStringLiteral("TF_Bbsj"), [](QDialog& board) {
        board.findChild<QPushButton*>(QStringLiteral("btnCgjh"))->click();
        board.reject();
        return board.result();
    });
    modal->Once(QStringLiteral("TReportDesigner"), [&designed](QDialog& designer) {
        // Read while the board is still open beneath the designer, since F_Bbsj's report is what
        // holds the file name.
        designed = F_Bbsj->frxReport1.FileName();
        designer.reject();
        return designer.result();
    });
    main->ShowPage(6);
    ASSERT_TRUE(Button(QStringLiteral("btn_Menu6_BtnC"))->isEnabled());
    Button(QStringLiteral("btn_Menu6_BtnC"))->click();
    EXPECT_EQ(modal->Shown(), QStringList({"TF_Login", "TF_Bbsj", "TReportDesigner"}));
    EXPECT_EQ(designed, AppPaths::File(QStringLiteral("report/cgjh.fr3")));
}

TEST_F(ProgramFormsTest, RemindersShowAfterLoginWhileTheirSwitchIsOn)
{
    // One goods row and one customer entry, so that both grids read below have a row to show.
    ExecSqlText(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_kc,g_zdkc,g_jy) values ('0101','大米',1,5,0)"));
    ExecSqlText(QStringLiteral("update jxc_khxx set kh_forbid=0 where kh_sn='100001'"));
    ExecSqlText(QStringLiteral("insert into jxc_ysyfk (gl_djh,k_rq,k_type,k_ghskh,k_ljje) values ('YS','2021-03-01','kh','100001',80)"));
    QStringList alarms;
    QStringList debtors;
    modal->On(QStringLiteral("TF_Kcbj"), [&](QDialog& w) {
        alarms << F_Kcbj->cxGrid3->Query().FieldByName(QStringLiteral("g_name")).AsString();
        F_Kcbj->cxPage->setCurrentWidget(F_Kcbj->cxTab1);
        debtors << F_Kcbj->cxGrid1->Query().FieldByName(QStringLiteral("kh_name")).AsString();
        w.reject();
        return w.result();
    });
    // Turned off in the table before FormActivate reloads the parameters, so that no tip of the
    // day joins the windows counted below. The loop sets Param_cs_tx after that reload, which
    // would otherwise replace it.
    ExecSqlText(QStringLiteral("update jxc_xtcs set cs_mryt=0"));
    main->FormActivate(); // reloads the parameters, as the timer does after showing
    for (const char* tx : {"True", "", "0", "False"}) {
        Comm::Param_cs_tx = QLatin1String(tx);
        const int before = int(modal->Shown().size());
        // Armed anew each round, then the handler is called directly, so the test does not wait
        // for a real timeout.
        main->ArmTipTimer();
        main->Timer1Timer();
        // An empty switch counts as on: "True" and "" each open TF_Kcbj, while "0" and "False"
        // open nothing. The first character is enough to tell them apart, as that of "" is the
        // terminating null.
        EXPECT_EQ(modal->Shown().mid(before), *tx == 'F' || *tx == '0' ? QStringList() : QStringList({"TF_Kcbj"})) << tx;
    }
    // Four rounds with two openings leave two entries in each list.
    EXPECT_EQ(alarms, QStringList({"大米", "大米"}));
    EXPECT_EQ(debtors.size(), 2);
    EXPECT_FALSE(debtors.value(0).isEmpty());
}

} // namespace
