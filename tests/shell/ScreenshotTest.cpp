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
#include "shell/TF_Backup.h"
#include "shell/TF_Guide.h"
#include "shell/TF_Sjql.h"
#include "shell/TF_Xtcs.h"
#include "shell/TF_Xtsd.h"
#include "shell/TF_Ztgl.h"
#include "datalayer/AccountSets.h"
#include "datalayer/SqlFunctions.h"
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

// The administration windows, each within a 1024x768 screen.
TEST_F(ScreenshotTest, AdministrationWindows)
{
    AppPaths::PopulateHome();
    ASSERT_TRUE(UseCjkFont());
    ShellIcons::UseIconTheme();
    ChangeSkin(kDefaultSkin);
    OpenCatalog();
    AccountSets::Create(QStringLiteral("分店帐套"), QStringLiteral("2027年起"));
    CloseCatalog();

    TF_Ztgl& sets = FormInstance(F_Ztgl);
    sets.FormActivate();
    TF_Backup& backup = FormInstance(F_Backup);
    backup.FormActivate();
    TF_Sjql& clearing = FormInstance(F_Sjql);
    clearing.FormActivate();
    TF_Guide& guide = FormInstance(F_Guide);
    guide.FormActivate();
    guide.ShowStep(3);
    TF_Xtcs& settings = FormInstance(F_Xtcs);
    settings.FormActivate();
    settings.cxPage->setCurrentIndex(1);
    const std::pair<QWidget*, const char*> windows[] = {{&sets, "account-sets.png"}, {&backup, "backup.png"},
                                                       {&clearing, "data-clearing.png"}, {&guide, "guide-step3.png"},
                                                       {&settings, "settings.png"}};
    for (const auto& [window, file] : windows) {
        EXPECT_TRUE(SaveScreenshot(*window, ShotDir() + QLatin1String(file)));
        EXPECT_LE(window->width(), 1024) << file;
        EXPECT_LE(window->height(), 768) << file;
    }
    sets.FormClose();
}
