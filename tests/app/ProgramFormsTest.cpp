#include "TestHome.h"
#include "app/ProgramForms.h"
#include "datalayer/AppPaths.h"
#include "datalayer/Comm.h"
#include "kit/WindowRegistry.h"
#include "report/TF_Bbsj.h"
#include "shell/FormatSettings.h"
#include "shell/MainCommands.h"
#include "shell/ShellExit.h"
#include "shell/TF_MainForm.h"
#include <QPushButton>
#include <QToolButton>

namespace {

// The program's own registration and its main window, logged in as the administrator.
class ProgramFormsTest : public TTestHome {
protected:
    void SetUp() override
    {
        TTestHome::SetUp();
        FormatSettings::ForceIsoFormats();
        SetEndApplication([] {});
        RegisterProgramForms();
        main = std::make_unique<TF_MainForm>();
        modal->Once(QStringLiteral("TF_Login"), TModalScript::Press(QStringLiteral("btnOK")));
        ASSERT_TRUE(main->FormShow());
        ASSERT_EQ(Comm::OperatorRoleSn, QStringLiteral("100001"));
    }
    void TearDown() override
    {
        main.reset();
        SetEndApplication({});
        TTestHome::TearDown();
    }

    QToolButton* Button(const QString& name) const { return main->findChild<QToolButton*>(name); }

    std::unique_ptr<TF_MainForm> main;
};

TEST_F(ProgramFormsTest, EveryCommandWhoseWindowExistsIsEnabledAndOpens)
{
    modal->On(QStringLiteral("QDialog"), TModalScript::Reject());
    for (const TMainCommand& c : MainCommands()) {
        QToolButton* b = Button(c.button);
        ASSERT_NE(b, nullptr) << c.button.toStdString();
        EXPECT_EQ(b->isEnabled(), FormClassExists(c.formClass)) << c.button.toStdString();
        if (!b->isEnabled())
            continue;
        const int before = int(modal->Shown().size());
        b->click();
        EXPECT_EQ(modal->Shown().mid(before).value(0), c.formClass) << c.button.toStdString();
    }
    for (const char* linked : {"TF_Admin", "TF_Role", "TF_Bbsj", "TF_PrinSele", "TF_Wxfk", "TF_Wxcx"})
        EXPECT_TRUE(FormClassExists(QLatin1String(linked))) << linked;
    EXPECT_TRUE(prompt->Texts().isEmpty()) << prompt->Texts().join('\n').toStdString();
}

TEST_F(ProgramFormsTest, DesignerBoardOpensFromTheMainWindow)
{
    AppPaths::PopulateHome();
    QString designed;
    modal->Once(QStringLiteral("TF_Bbsj"), [](QDialog& board) {
        board.findChild<QPushButton*>(QStringLiteral("btnCgjh"))->click();
        board.reject();
        return board.result();
    });
    modal->Once(QStringLiteral("TReportDesigner"), [&designed](QDialog& designer) {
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

} // namespace
