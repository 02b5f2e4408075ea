#include "ShellFixture.h"
#include "datalayer/AppPaths.h"
#include "kit/Screenshot.h"
#include "kit/Skins.h"
#include "kit/WindowRegistry.h"
#include "shell/MainCommands.h"
#include "shell/ShellIcons.h"
#include "shell/TF_Admin.h"
#include "shell/TF_Loading.h"
#include "shell/TF_Login.h"
#include "shell/TF_MainForm.h"
#include "shell/TF_Mryt.h"
#include "shell/TF_Role_Add.h"
#include "shell/TF_Xtsd.h"
#include "datalayer/Comm.h"
#include <QCoreApplication>
#include <QDir>

namespace {

QString ShotDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/shell/"); }

} // namespace

using ScreenshotTest = TShellTest;

// Writes PNGs of the shell's windows for a person to look at.
TEST_F(ScreenshotTest, ShellWindows)
{
    AppPaths::PopulateHome();
    ASSERT_TRUE(UseCjkFont());
    ShellIcons::UseIconTheme();
    ChangeSkin(kDefaultSkin);

    TF_Loading splash;
    splash.FormActivate();
    EXPECT_TRUE(SaveScreenshot(splash, ShotDir() + QStringLiteral("splash.png")));

    TF_Login& login = FormInstance(F_Login);
    login.FormActivate();
    EXPECT_TRUE(SaveScreenshot(login, ShotDir() + QStringLiteral("login.png")));

    TF_MainForm main;
    modal->Once(QStringLiteral("TF_Login"), TModalScript::Press(QStringLiteral("btnOK")));
    ASSERT_TRUE(main.FormShow());
    main.resize(1280, 800);
    for (int page = 1; page <= 7; ++page) {
        main.ShowPage(page);
        EXPECT_TRUE(SaveScreenshot(main, ShotDir() + QStringLiteral("main-page%1.png").arg(page)));
    }

    TF_Admin& admin = FormInstance(F_Admin);
    admin.FormActivate();
    EXPECT_TRUE(SaveScreenshot(admin, ShotDir() + QStringLiteral("operators.png")));
    Comm::EditMode = QStringLiteral("add");
    TF_Role_Add& role = FormInstance(F_Role_Add);
    role.FormActivate();
    Comm::EditMode.clear();
    EXPECT_TRUE(SaveScreenshot(role, ShotDir() + QStringLiteral("role-editor.png")));
    TF_Mryt& tip = FormInstance(F_Mryt);
    tip.FormActivate();
    EXPECT_TRUE(SaveScreenshot(tip, ShotDir() + QStringLiteral("tip.png")));
    TF_Xtsd& lock = FormInstance(F_Xtsd);
    lock.FormActivate();
    EXPECT_TRUE(SaveScreenshot(lock, ShotDir() + QStringLiteral("screen-lock.png")));
}
