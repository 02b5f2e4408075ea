#include "SetAsFound.h"
#include "ShellFixture.h"
#include "ShotDir.h"
#include "WindowTestHelpers.h"
#include "datalayer/sql/AppPaths.h"
#include "kit/Screenshot.h"
#include "kit/Skins.h"
#include "kit/TF_GridMsg.h"
#include "kit/WindowRegistry.h"
#include "shell/MainCommands.h"
#include "shell/ShellIcons.h"
#include "shell/TF_Admin.h"
#include "shell/TF_Skin.h"
#include "shell/TF_Rjbz.h"
#include "shell/TF_PwdModi.h"
#include "shell/TF_About.h"
#include "shell/TF_Loading.h"
#include "shell/TF_Login.h"
#include "shell/TF_MainForm.h"
#include "shell/TF_Mryt.h"
#include "shell/TF_Role_Add.h"
#include "shell/TF_Backup.h"
#include "shell/TF_Bqjl.h"
#include "shell/TF_Guide.h"
#include "shell/TF_Sjql.h"
#include "shell/TF_Xtcs.h"
#include "shell/TF_Xtsd.h"
#include "shell/TF_Ztgl.h"
#include "datalayer/upgrade/AccountSets.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/sql/Comm.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLatin1String>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>
#include <map>

namespace {

QString ShellShots() { return ShotDir(QStringLiteral("shell")); }

} // namespace

// Windows drawn as a person sees them: shipped files, the CJK font and the
// icon theme, all in place before a window is built.
class ScreenshotTest : public TShellTest {
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        AppPaths::PopulateHome();
        ASSERT_TRUE(UseCjkFont());
        ShellIcons::UseIconTheme();
    }
    // The main window after the first login.
    void OpenMainWindow(TF_MainForm& main)
    {
        modal->Once(QStringLiteral("TF_Login"), TModalScript::Press(QStringLiteral("btnOK")));
        ASSERT_TRUE(main.FormShow());
        main.setWindowState(Qt::WindowNoState);
    }
};

// Writes PNGs of the shell's windows for a person to look at.
TEST_F(ScreenshotTest, ShellWindows)
{
    ChangeSkin(kDefaultSkin);

    TF_Loading splash;
    splash.FormActivate();
    EXPECT_TRUE(SaveScreenshot(splash, ShellShots() + QStringLiteral("splash.png")));

    TF_Login& login = FormInstance(F_Login);
    login.FormActivate();
    EXPECT_TRUE(SaveScreenshot(login, ShellShots() + QStringLiteral("login.png")));

    TF_MainForm main;
    modal->Once(QStringLiteral("TF_Login"), TModalScript::Press(QStringLiteral("btnOK")));
    ASSERT_TRUE(main.FormShow());
    main.resize(1280, 800);
    for (int page = 1; page <= 7; ++page) {
        main.ShowPage(page);
        EXPECT_TRUE(SaveScreenshot(main, ShellShots() + QStringLiteral("main-page%1.png").arg(page)));
    }

    TF_Admin& admin = FormInstance(F_Admin);
    admin.FormActivate();
    EXPECT_TRUE(SaveScreenshot(admin, ShellShots() + QStringLiteral("operators.png")));
    Comm::EditMode = QStringLiteral("add");
    TF_Role_Add& role = FormInstance(F_Role_Add);
    role.FormActivate();
    Comm::EditMode.clear();
    EXPECT_TRUE(SaveScreenshot(role, ShellShots() + QStringLiteral("role-editor.png")));
    TF_Mryt& tip = FormInstance(F_Mryt);
    tip.FormActivate();
    EXPECT_TRUE(SaveScreenshot(tip, ShellShots() + QStringLiteral("tip.png")));
    TF_Xtsd& lock = FormInstance(F_Xtsd);
    lock.FormActivate();
    EXPECT_TRUE(SaveScreenshot(lock, ShellShots() + QStringLiteral("screen-lock.png")));
}

// The notepad as its clerk edits it, as another clerk's notepad shows it
// meanwhile, after a save that failed, and on a note it cannot read: each
// within a 1024x768 screen, the line above the note clear of the note.
TEST_F(ScreenshotTest, Notepad)
{
    ChangeSkin(kDefaultSkin);
    TF_Bqjl& editing = FormInstance(F_Bqjl);
    editing.FormActivate();
    editing.bqNote->setPlainText(QStringLiteral("明天盘点仓库\n联系供货商，确认下周到货"));
    TF_Bqjl viewing;
    viewing.FormActivate();
    const QString note = AppPaths::File(QStringLiteral("note.rtf"));
    const auto shoot = [](TF_Bqjl& notepad, const char* file) {
        EXPECT_TRUE(SaveScreenshot(notepad, ShellShots() + QLatin1String(file)));
        EXPECT_LE(notepad.width(), 1024) << file;
        EXPECT_LE(notepad.height(), 768) << file;
        EXPECT_FALSE(Overlap(*notepad.lReadOnly, *notepad.bqNote)) << file;
    };
    shoot(editing, "notepad.png");
    shoot(viewing, "notepad-viewing.png");
    QFile::remove(note);
    QDir().mkdir(note);
    editing.bqNote->moveCursor(QTextCursor::End);
    TypeText(editing.bqNote, QStringLiteral("。"));
    shoot(editing, "notepad-not-saved.png");
    TF_Bqjl unreadable;
    unreadable.FormActivate();
    shoot(unreadable, "notepad-unreadable.png");
    QDir().rmdir(note);
    editing.reject();
    viewing.reject();
    unreadable.reject();
    // A note of gigabytes another clerk left: only its place is shown, the line saying why.
    QFile large(note);
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(qint64(16) << 30));
    large.close();
    TF_Bqjl tooLarge;
    tooLarge.FormActivate();
    shoot(tooLarge, "notepad-too-large.png");
    tooLarge.reject();
    QFile::remove(note);
    // A lock this clerk cannot open: the line names it and says why.
    QFile::remove(note + QStringLiteral(".lock"));
    if (const TReadOnlyPath home(AppPaths::Home()); home.Made()) {
        TF_Bqjl locked;
        locked.FormActivate();
        shoot(locked, "notepad-lock-unopenable.png");
        locked.reject();
    }
    qApp->setStyleSheet(QString());
}

namespace {

// The room a window has on a screen of this size, as ScreenRoom gives it.
QSize RoomOf(const QSize& screen) { return screen - QSize(16, 40); }

// The buttons of a window that lie (partly) outside its visible area.
QStringList ButtonsOutside(QWidget& window)
{
    QStringList outside;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&window) || b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect r(b->mapTo(&window, QPoint(0, 0)), b->size());
        if (!window.rect().contains(r))
            outside << b->objectName();
    }
    return outside;
}

} // namespace

// Every button of every page and both bars lies inside the window on small screens.
TEST_F(ScreenshotTest, MainWindowFitsSmallScreens)
{
    TF_MainForm main;
    OpenMainWindow(main);
    ChangeSkin(kDefaultSkin);
    const QSize smallest = RoomOf({1024, 768});
    EXPECT_LE(main.minimumSizeHint().width(), smallest.width());
    EXPECT_LE(main.minimumSizeHint().height(), smallest.height());
    for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
        main.resize(RoomOf(screen));
        for (int page = 1; page <= 7; ++page) {
            main.ShowPage(page);
            const QString shot = QStringLiteral("main-%1x%2-page%3.png").arg(screen.width()).arg(screen.height()).arg(page);
            EXPECT_TRUE(SaveScreenshot(main, ShellShots() + shot));
            EXPECT_EQ(main.size(), RoomOf(screen)) << shot.toStdString();
            EXPECT_EQ(ButtonsOutside(main), QStringList()) << shot.toStdString();
        }
    }
    // The reports page while the payment switch hides three of its reports.
    ExecSqlText(QStringLiteral("update jxc_xtcs set cs_wxzf=1"));
    main.FormActivate();
    main.resize(smallest);
    main.ShowPage(4);
    EXPECT_TRUE(SaveScreenshot(main, ShellShots() + QStringLiteral("main-1024x768-page4-payment.png")));
    EXPECT_EQ(ButtonsOutside(main), QStringList());
    qApp->setStyleSheet(QString());
}

namespace {

double Luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double ContrastRatio(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text with its background as drawn in an image of the
// window: the commonest colour is the background, the pixel farthest from it
// the text's core.
double TextContrast(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.empty())
        return 1;
    const QRgb background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [colour, n] : counts)
        best = std::max(best, ContrastRatio(colour, background));
    return best;
}

// The window drawn with the icons of its buttons left out, so only text is measured.
QImage GrabWithoutIcons(QWidget& window)
{
    std::vector<std::pair<QAbstractButton*, QIcon>> icons;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        icons.emplace_back(b, b->icon());
        b->setIcon(QIcon());
    }
    const QImage image = window.grab().toImage();
    for (auto& [b, icon] : icons)
        b->setIcon(icon);
    return image;
}

double TextContrast(const QImage& window, QWidget& root, const QWidget& w)
{
    return TextContrast(window.copy(QRect(w.mapTo(&root, QPoint(0, 0)), w.size())));
}

} // namespace

// Every shipped skin keeps the text of the main window and of a dialog readable
// (WCAG's 4.5:1 for normal text); disabled commands are greyed, not black.
TEST_F(ScreenshotTest, EverySkinKeepsTextReadable)
{
    TF_MainForm main;
    OpenMainWindow(main);
    main.resize(RoomOf({1366, 768}));
    main.ShowPage(6);
    TF_Login& login = FormInstance(F_Login);
    login.FormActivate();
    const std::vector<QWidget*> windows{&main, &login, &FormInstance(F_GridMsg), &FormInstance(F_Xtsd), &FormInstance(F_About),
                                        &FormInstance(F_Mryt), &FormInstance(F_Rjbz), &FormInstance(F_Skin), &FormInstance(F_PwdModi)};
    for (QWidget* w : windows)
        ActivateForm(*w);
    const QStringList skins = InstalledSkins();
    ASSERT_GE(skins.size(), 3);
    for (const QString& skin : skins) {
        ASSERT_TRUE(ChangeSkin(skin));
        for (QWidget* window : windows) {
            EXPECT_TRUE(SaveScreenshot(*window, ShellShots() + QStringLiteral("skin-%1-%2.png").arg(skin, window->objectName())));
            const QImage image = GrabWithoutIcons(*window);
            QList<QWidget*> texts;
            for (QLabel* l : window->findChildren<QLabel*>())
                if (l->isVisibleTo(window) && !l->text().isEmpty())
                    texts << l;
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(window) && b->isEnabled() && !b->text().isEmpty())
                    texts << b;
            for (QWidget* w : texts) {
                const QString name = w->objectName().isEmpty() ? w->property("text").toString() : w->objectName();
                EXPECT_GE(TextContrast(image, *window, *w), 4.5) << skin.toStdString() << " " << name.toStdString();
            }
        }
        // A disabled shortcut reads grey, not black (disabled here: which windows exist changes as they are built).
        auto* disabled = main.findChild<QToolButton*>(QStringLiteral("btn_Menu1_Right7"));
        disabled->setEnabled(false);
        EXPECT_LT(TextContrast(GrabWithoutIcons(main), main, *disabled), 3.5) << skin.toStdString();
    }
    qApp->setStyleSheet(QString());
}

// The focused command of the main window is framed, so the keyboard user sees it.
TEST_F(ScreenshotTest, KeyboardFocusIsVisibleInTheMainWindow)
{
    TF_MainForm main;
    OpenMainWindow(main);
    main.ShowPage(6);
    QApplication::setActiveWindow(&main);
    for (const char* name : {"btn_Menu6_Btn6", "btn_Menu1_Right6", "menu2_btn", "btn_Tcxt"}) {
        auto* b = main.findChild<QToolButton*>(QLatin1String(name));
        ASSERT_TRUE(b) << name;
        main.findChild<QToolButton*>(QStringLiteral("menu1_btn"))->setFocus();
        const QImage plain = b->grab().toImage();
        b->setFocus();
        ASSERT_TRUE(b->hasFocus()) << name;
        EXPECT_NE(b->grab().toImage(), plain) << name;
    }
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
