/*
 * Builds the main window from the table MainCommands() returns and runs the session from first
 * login to exit. The buttons made by CommandButton all lead to RunCommand, which tests rights,
 * opens the module through OpenModule and then refreshes by FormActivate. FormShow must run first:
 * it sets loggedIn, and until then FormActivate, the screen lock and the exit work do nothing.
 * FormActivate reloads the cached parameters in Comm, and the title, the backup timer and the
 * visible buttons are derived from them. Closing goes through closeEvent and LeaveSystem, with the
 * flag closing keeping the exit work from running twice.
 */
#include "TF_MainForm.h"
#include "AutoBackup.h"
#include "MainCommands.h"
#include "ShellExit.h"
#include "ShellIcons.h"
#include "ShellWidgets.h"
#include "TF_Login.h"
#include "TF_Rjbz.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/Product.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/rules/Rights.h"
#include "datalayer/sql/SqlFunctions.h"
#include "datalayer/rules/SysParams.h"
#include "kit/SlotGuard.h"
#include "kit/Skins.h"
#include "kit/OpenLoops.h"
#include "kit/WindowRegistry.h"
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLatin1String>
#include <QScopedValueRollback>
#include <QSize>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

// One hour in milliseconds. An int holds up to 2147483647, so the cap below works out to 596
// hours: 596 * 3600000 = 2145600000 still fits a QTimer interval, while 597 hours would overflow.
constexpr int kHourMs = 3600000;
// The longest interval a timer holds: an hour count past it waits this long.
constexpr int kLongestBackupHours = std::numeric_limits<int>::max() / kHourMs;

// The window paints its own panels, so it also names their text colours: a
// skin's text colour meant for its own backgrounds stays off these panels.
// Disabled commands are greyed, and the focused command carries a frame.
const char* const kStyle = R"(
#RzPanel_Top { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f4e8c, stop:1 #2f69b3); }
#RzPanel_Top QLabel#lTitle { color: white; font-size: 22px; font-weight: bold; }
#RzPanel_Top QLabel#lSubTitle { color: #e8f0fa; font-size: 12px; }
#RzPanel_Top QToolButton { color: white; background: transparent; border: 1px solid transparent; padding: 2px 6px; }
#RzPanel_Top QToolButton:hover { background: rgba(255,255,255,40); border-radius: 4px; }
#RzPanel_Top QToolButton:focus { border: 1px dashed white; border-radius: 4px; }
#RzPanel_Top QToolButton:disabled { color: rgba(255,255,255,110); }
#RzPanel_Left { background: #e8eef6; border-right: 1px solid #c5d3e6; }
#RzPanel_Left QToolButton { color: #1f2d3d; text-align: left; padding: 8px 10px; border: 1px solid transparent; background: transparent; font-size: 14px; }
#RzPanel_Left QToolButton:checked { background: #2f69b3; color: white; border-radius: 4px; }
#RzPanel_Left QToolButton:hover:!checked { background: #d3e0f0; border-radius: 4px; }
#RzPanel_Center { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #eef3fa); }
#RzPanel_Center QLabel#lPageTitle { font-size: 18px; font-weight: bold; color: #1f4e8c; }
#RzPanel_Center QToolButton { color: #1f2d3d; background: transparent; border: 1px solid transparent; border-radius: 6px; padding: 6px; font-size: 13px; }
#RzPanel_Center QToolButton:hover { border-color: #9bb8de; background: #e3edf9; }
#RzPanel_Right { background: #f4f7fb; border-left: 1px solid #c5d3e6; }
#RzPanel_Right QLabel { color: #1f4e8c; font-weight: bold; }
#RzPanel_Right QToolButton { color: #1f2d3d; text-align: left; background: transparent; border: 1px solid transparent; padding: 6px; }
#RzPanel_Right QToolButton:hover { background: #e3edf9; border-radius: 4px; }
#RzPanel_Left QToolButton:focus, #RzPanel_Center QToolButton:focus, #RzPanel_Right QToolButton:focus { border: 1px dashed #1f4e8c; border-radius: 4px; }
#RzPanel_Left QToolButton:checked:focus { border: 1px dashed white; }
#RzPanel_Center QToolButton:disabled, #RzPanel_Right QToolButton:disabled { color: #98a2ad; }
QStatusBar#RzPanel_Foot { background: #e8eef6; border-top: 1px solid #c5d3e6; }
QStatusBar#RzPanel_Foot QLabel { color: #1f2d3d; }
)";

} // namespace

// The order matters: the bars and pages are built first, then the timers and keys are connected,
// and ShowPage and EnableBuiltCommands come last because they work on the finished buttons. No
// parameters have been loaded and nobody is logged in yet, so FormShow and FormActivate complete
// the window later.
TF_MainForm::TF_MainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TF_MainForm"));
    F_MainForm = this;
    setStyleSheet(QLatin1String(kStyle));
    auto* central = new QWidget;
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(BuildTopBar());
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(BuildPageBar());
    body->addWidget(BuildPages(), 1);
    body->addWidget(BuildShortcutBar());
    outer->addLayout(body, 1);
    // This puts the panels under the main window. ShowPage and EnableBuiltCommands find buttons
    // with findChild and findChildren on this window, and would miss them before this call.
    setCentralWidget(central);
    BuildStatusBar();
    resize(1180, 760);

    // One shot for each ArmTipTimer call, so the windows opened by Timer1Timer do not come back by
    // themselves.
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&TimerBackUp, &QTimer::timeout, this, [this] { backupDatabase(); });
    connect(&clock, &QTimer::timeout, this, [this] { UpdateClock(); });
    clock.start(1000);
    // The first tick comes after a full second; this call fills the clock pane until then.
    UpdateClock();

    keys.Add(Qt::Key_F1, [this] { OpenHelpFile(QStringLiteral("readme.htm")); });
    keys.Add(Qt::Key_F2, [this] { ShowScreenLock(); });
    keys.Add(Qt::Key_Escape, [this] { close(); });
    ShowPage(1);
    EnableBuiltCommands();
}

TF_MainForm::~TF_MainForm()
{
    // Cleared only while it points here: if a second main window has taken the pointer over,
    // destroying the older one leaves it alone.
    if (F_MainForm == this)
        F_MainForm = nullptr;
}

// Common base of the top-bar buttons and of CommandButton, which then replaces the icon size and
// style. The object name is also the key by which the buttons are looked up later, so for a table
// command it has to equal the command's button field.
QToolButton* TF_MainForm::TopButton(const QString& name, const QString& caption, const QString& icon)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(caption);
    b->setIcon(ShellIcons::Icon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QWidget* TF_MainForm::BuildTopBar()
{
    auto* top = new QWidget;
    top->setObjectName(QStringLiteral("RzPanel_Top"));
    top->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(16, 8, 12, 8);
    auto* logo = new QLabel;
    logo->setPixmap(ShellIcons::Icon(QStringLiteral("x-office-spreadsheet")).pixmap(40, 40));
    row->addWidget(logo);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* title = new QLabel(ShortBrand + QStringLiteral("禾川管理系统"));
    title->setObjectName(QStringLiteral("lTitle"));
    auto* sub = new QLabel(QStringLiteral("进销存 · 生产 · 往来帐款    ") + ProductVersion);
    sub->setObjectName(QStringLiteral("lSubTitle"));
    titles->addWidget(title);
    titles->addWidget(sub);
    row->addLayout(titles);
    row->addStretch(1);
    for (const TMainCommand& c : MainCommands()) {
        // The page field decides where a command goes: -1 is the top bar, 0 the shortcut bar, and
        // 1 to 7 the menu pages.
        if (c.page != -1)
            continue;
        QToolButton* b = CommandButton(c, 24, Qt::ToolButtonTextUnderIcon);
        row->addWidget(b);
        if (c.button == QLatin1String("btn_ModiPwd")) {
            QToolButton* login = TopButton(QStringLiteral("btn_Login"), QStringLiteral("切换操作员"),
                                           QStringLiteral("system-log-out"));
            connect(login, &QToolButton::clicked, this, [this] { OperatorSwitch(); });
            // Places the operator switch to the left of the button just added. Logo, titles and
            // stretch take positions 0 to 2; if btn_ModiPwd were the first command it would sit at
            // 3 with a count of 4, so inserting at 4 - 1 = 3 moves it to 4.
            row->insertWidget(row->count() - 1, login);
        }
    }
    QToolButton* help = TopButton(QStringLiteral("btn_Help"), QStringLiteral("使用说明"), QStringLiteral("help-contents"));
    connect(help, &QToolButton::clicked, this, [this] { OpenHelpFile(QStringLiteral("readme2.htm")); });
    row->addWidget(help);
    QToolButton* exit = TopButton(QStringLiteral("btn_Tcxt"), QStringLiteral("退出系统"), QStringLiteral("system-shutdown"));
    connect(exit, &QToolButton::clicked, this, [this] { close(); });
    row->addWidget(exit);
    return top;
}

QWidget* TF_MainForm::BuildPageBar()
{
    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("RzPanel_Left"));
    left->setAttribute(Qt::WA_StyledBackground);
    left->setFixedWidth(150);
    auto* col = new QVBoxLayout(left);
    col->setContentsMargins(8, 12, 8, 12);
    // A button group is exclusive by default, so checking one page button in ShowPage releases the
    // one checked before.
    auto* group = new QButtonGroup(left);
    // In page order: entry 0 belongs to page 1. A new page needs an icon here, a caption in
    // MainPageCaptions() and a higher loop limit both here and in BuildPages.
    static const char* const icons[] = {"go-down",        "go-up",         "drive-harddisk", "x-office-spreadsheet",
                                        "x-office-address-book", "preferences-system", "applications-engineering"};
    for (int page = 1; page <= 7; ++page) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("menu%1_btn").arg(page));
        b->setText(MainPageCaptions()[page - 1]);
        b->setIcon(ShellIcons::Icon(QLatin1String(icons[page - 1])));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setCheckable(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(b, page);
        col->addWidget(b);
        pageButtons[page] = b;
        connect(b, &QToolButton::clicked, this, [this, page] { ShowPage(page); });
    }
    col->addStretch(1);
    return left;
}

// Creates one panel for each page and adds them to the stack in page order, which is what lets
// ShowPage use page - 1 as the index and CurrentPage add 1 back.
QWidget* TF_MainForm::BuildPages()
{
    auto* center = new QWidget;
    center->setObjectName(QStringLiteral("RzPanel_Center"));
    center->setAttribute(Qt::WA_StyledBackground);
    auto* col = new QVBoxLayout(center);
    col->setContentsMargins(24, 16, 24, 16);
    pages = new QStackedWidget;
    col->addWidget(pages);
    for (int page = 1; page <= 7; ++page) {
        auto* panel = new QWidget;
        panel->setObjectName(QStringLiteral("RzPanel_Menu%1").arg(page));
        auto* v = new QVBoxLayout(panel);
        auto* title = new QLabel(MainPageCaptions()[page - 1]);
        title->setObjectName(QStringLiteral("lPageTitle"));
        v->addWidget(title);
        auto* grid = new QGridLayout;
        grid->setSpacing(18);
        // The buttons only get their parent here, not a cell. FlowPage looks them up as direct
        // children of the panel, so this has to come before it.
        for (const TMainCommand& c : MainCommands())
            if (c.page == page)
                CommandButton(c, 48, Qt::ToolButtonTextUnderIcon)->setParent(panel);
        // Buttons occupy columns 0 to PageColumns - 1. The empty column after them takes the spare
        // width, so the buttons stay together on the left: on page 6 they use columns 0 to 3 and
        // column 4 stretches.
        grid->setColumnStretch(PageColumns(page), 1);
        // Must precede FlowPage: the grid has a parentWidget() only once it belongs to the panel's
        // layout.
        v->addLayout(grid);
        v->addStretch(1);
        pageGrids[page] = grid;
        FlowPage(page);
        pages->addWidget(panel);
    }
    return center;
}

// Four columns at most, so the widest page fits a 1024-pixel screen.
int TF_MainForm::PageColumns(int page) { return page == 6 ? 4 : 3; }

// Rebuilds the grid from the table order, counting only shown buttons in n. With three columns, n
// = 4 gives row 4 / 3 = 1 and column 4 % 3 = 1. If the first two commands are hidden, the third
// one still has n = 0 and takes the top left cell.
void TF_MainForm::FlowPage(int page)
{
    QGridLayout* grid = pageGrids[page];
    const int columns = PageColumns(page);
    int n = 0;
    for (const TMainCommand& c : MainCommands()) {
        if (c.page != page)
            continue;
        auto* b = grid->parentWidget()->findChild<QToolButton*>(c.button, Qt::FindDirectChildrenOnly);
        // Takes the button out of its former cell, so that a repeated call neither lists it twice
        // nor leaves a hidden one in the grid. On the first call there is nothing to remove.
        grid->removeWidget(b);
        // isVisible() would be false for every button while the window or this page is not on
        // screen. isVisibleTo the panel asks only whether the button itself has been hidden.
        if (b->isVisibleTo(b->parentWidget())) {
            grid->addWidget(b, n / columns, n % columns);
            ++n;
        }
    }
}

// Adds the shortcuts of all pages at once; ShowPage then shows the ones that belong to the current
// page and hides the others.
QWidget* TF_MainForm::BuildShortcutBar()
{
    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("RzPanel_Right"));
    right->setAttribute(Qt::WA_StyledBackground);
    right->setFixedWidth(140);
    auto* col = new QVBoxLayout(right);
    col->setContentsMargins(8, 12, 8, 12);
    col->addWidget(new QLabel(QStringLiteral("快捷功能")));
    for (const TMainCommand& c : MainCommands())
        if (c.page == 0) {
            QToolButton* b = CommandButton(c, 24, Qt::ToolButtonTextBesideIcon);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            col->addWidget(b);
        }
    col->addStretch(1);
    return right;
}

void TF_MainForm::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("RzPanel_Foot"));
    auto pane = [bar](const char* name, int stretch) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        l->setContentsMargins(6, 0, 6, 0);
        bar->addWidget(l, stretch);
        return l;
    };
    RzStatusPane_Rj = pane("RzStatusPane_Rj", 0);
    RzStatusPane_Admin = pane("RzStatusPane_Admin", 0);
    RzClockStatus1 = pane("RzClockStatus1", 0);
    RzStatusPane_Btns = pane("RzStatusPane_Btns", 0);
    RzStatusPane_Btns->setText(QStringLiteral("按F2键锁定屏幕"));
    RzStatusPane_Help = pane("RzStatusPane_Help", 1);
    RzStatusPane_Help->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The long help text is cut on a narrow screen instead of widening the window.
    RzStatusPane_Help->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    RzStatusPane_Help->setOpenExternalLinks(true);
}

// Builds a button for a table command and ties its click to RunCommand, so the rights tests apply
// wherever the button is placed.
QToolButton* TF_MainForm::CommandButton(const TMainCommand& command, int iconSize, Qt::ToolButtonStyle style)
{
    QToolButton* b = TopButton(command.button, command.caption, command.icon);
    b->setIconSize(QSize(iconSize, iconSize));
    b->setToolButtonStyle(style);
    // The menu pages ask for 48-pixel icons; one fixed size keeps their grid even, whatever the
    // length of the captions.
    if (iconSize >= 48)
        b->setFixedSize(132, 100);
    // The slot keeps its own copy of the name, so a later click does not depend on how long the
    // command reference lives.
    const QString button = command.button;
    connect(b, &QToolButton::clicked, this, [this, button] { RunCommand(button); });
    return b;
}

// Greys the commands whose form class does not exist. RunCommand makes the same test again,
// because it can be called without a button.
void TF_MainForm::EnableBuiltCommands()
{
    for (const TMainCommand& c : MainCommands())
        for (QToolButton* b : findChildren<QToolButton*>(c.button))
            b->setEnabled(FormClassExists(c.formClass));
}

// Takes pages 1 to 7, the keys BuildPageBar filled in pageButtons. FormActivate calls it again for
// the page already shown, so the shortcuts and the buttons of page 4 follow the freshly loaded
// parameters.
void TF_MainForm::ShowPage(int page)
{
    pages->setCurrentIndex(page - 1);
    pageButtons[page]->setChecked(true);
    const QStringList shown = ShortcutsOfPage(page);
    for (const TMainCommand& c : MainCommands())
        if (c.page == 0)
            findChild<QToolButton*>(c.button)->setVisible(shown.contains(c.button));
    if (page == 4) {
        // While this parameter reads as true, three commands of page 4 are hidden. FlowPage must
        // run after the visibility is set, since it lays out by it, and it also runs when the
        // buttons come back.
        const bool payment = IsTrueText(Comm::Param_cs_wxzf);
        for (const char* name : {"btn_Menu4_Btn1", "btn_Menu4_Btn2", "btn_Menu4_Btn5"})
            findChild<QToolButton*>(QLatin1String(name))->setVisible(!payment);
        FlowPage(page);
    }
}

int TF_MainForm::CurrentPage() const { return pages->currentIndex() + 1; }

// Unknown buttons and commands without a form class are ignored silently. Every test in rights
// must pass, but within one test a single granted position is enough: with positions {1, 2} in one
// test and {3} in another, the operator needs 1 or 2, and also 3. An empty rights list opens the
// window at once, while a test with no positions refuses, because any_of over nothing is false.
void TF_MainForm::RunCommand(const QString& button)
{
    const TMainCommand* command = FindMainCommand(button);
    if (!command || !FormClassExists(command->formClass))
        return;
    for (const TRightTest& test : command->rights) {
        const bool granted = std::any_of(test.positions.begin(), test.positions.end(),
                                         [&test](int n) { return HasRight(test.module, n); });
        if (!granted) {
            ShowMsg(QStringLiteral("您没有权限进行") + test.refusal);
            return;
        }
    }
    OpenModule(*command);
    // Runs after the module window has closed, so that settings changed in it reach the title, the
    // backup timer and the buttons.
    FormActivate();
}

void TF_MainForm::OpenModule(const TMainCommand& command)
{
    // The purchase and sales windows may hand a whole document over to their
    // return window, which then copies it.
    static const std::map<QString, QString> returnWindows = {{QStringLiteral("TF_Cgjh"), QStringLiteral("TF_Cgth")},
                                                             {QStringLiteral("TF_Spxs"), QStringLiteral("TF_Xsth")}};
    // Windows outside the map open directly; the two inside it need the document slot prepared
    // first.
    const auto handOver = returnWindows.find(command.formClass);
    if (handOver == returnWindows.end()) {
        ShowFormModal(command.formClass);
        return;
    }
    TSlotGuard slot;
    // ReturnDocNo is emptied before the window opens, so a number found in it afterwards was put
    // there in the meantime and asks for the return window.
    slot.Set(Comm::MenuOpenFlag, QStringLiteral("0")).Set(Comm::ReturnDocNo, QString());
    ShowFormModal(command.formClass);
    if (!Comm::ReturnDocNo.isEmpty())
        ShowFormModal(handOver->second);
}

// The skin is applied before the login is created. The result is kept in a local because the login
// window is destroyed before it is tested. On a cancelled login loggedIn stays false, so
// closeEvent later accepts without a question and LeaveSystem writes no log and makes no backup.
bool TF_MainForm::FormShow()
{
    setWindowTitle(ShortBrand + QStringLiteral("禾川管理系统 ") + ProductVersion);
    RzStatusPane_Rj->setText(ShortBrand + QStringLiteral("软件"));
    ChangeSkin(GetSqlValue(QStringLiteral("select skin_name from jxc_skin order by id limit 1")));
    std::unique_ptr<TF_Login> login(new TF_Login);
    // F_Login points to this window only while the first login runs. It is reset to null below, so
    // that OperatorSwitch does not hand a destroyed window to FormInstance.
    F_Login = login.get();
    const int result = ShowFormModal(*login);
    login.reset();
    F_Login = nullptr;
    if (result != QDialog::Accepted)
        return false;
    // Must be set before FormActivate, which returns at once without it.
    loggedIn = true;
    FormActivate();
    return true;
}

void TF_MainForm::FormActivate()
{
    // Once the program ends, 退出系统's work alone remains to be done.
    if (!loggedIn || activating || TheEndHasBegun())
        return;
    // Showing the window at the end of this method, for instance, can activate it and lead back
    // here through changeEvent. The flag stops that nested call, and the rollback clears it on
    // every way out, exceptions included.
    const QScopedValueRollback<bool> guard(activating, true);
    ShowOwnLink(*RzStatusPane_Help, ProductWebLink(QStringLiteral("按F1键查看帮助文档  "), QStringLiteral("  专业的进销存管理软件")));
    EnableBuiltCommands();
    // Has to come before the title, ArmBackupTimer and ShowPage, which all read the cache it
    // fills.
    LoadSysParams();
    Comm::MenuOpenFlag.clear();
    Comm::ReturnDocNo.clear();
    setWindowTitle(ShortBrand + QStringLiteral("禾川管理系统 [") + Comm::CompanyShortName + QStringLiteral("] ")
                   + ProductVersion);
    ArmBackupTimer();
    ShowPage(CurrentPage());
    // The first activation after the login brings the window up; later ones leave its size and
    // state as the operator set them.
    if (!isVisible())
        showMaximized();
}

void TF_MainForm::ArmBackupTimer()
{
    // An interval of 0 would fire continuously: no positive interval, no timer.
    if (Comm::Param_back_auto != QLatin1String("1") || Comm::Param_back_sj <= 0) {
        TimerBackUp.stop();
        return;
    }
    // The cap is applied before the multiplication, which would otherwise overflow: 24 hours give
    // 86400000, and 1000 hours are cut to 596 and give 2145600000.
    const int interval = std::min(Comm::Param_back_sj, kLongestBackupHours) * kHourMs;
    // This runs on every activation, and start() begins the wait anew. Restarting with an
    // unchanged interval would put the backup off each time the operator returns to the window.
    if (!TimerBackUp.isActive() || TimerBackUp.interval() != interval)
        TimerBackUp.start(interval);
}

void TF_MainForm::SetLoginPanes()
{
    RzStatusPane_Admin->setText(QStringLiteral("操作员：") + Comm::OperatorName);
    RzStatusPane_Rj->setText(QStringLiteral("当前帐套:") + Comm::AccountSetName);
}

// The timeout comes from the event loop, so the caller finishes its own work first. A second call
// within the 200 ms restarts the wait instead of adding another round.
void TF_MainForm::ArmTipTimer() { Timer1.start(200); }

// The result of the login is not examined: after a cancel the panes are just written again with
// the operator and account set still held in Comm.
void TF_MainForm::OperatorSwitch()
{
    {
        // The inner braces end the guard before the panes and parameters are refreshed.
        const TSlotGuard slot(Comm::EditMode, QStringLiteral("hb"));
        ShowFormModal(FormInstance(F_Login));
    }
    SetLoginPanes();
    LoadSysParams();
    FormActivate();
}

void TF_MainForm::ShowScreenLock()
{
    if (loggedIn)
        ShowFormModal(QStringLiteral("TF_Xtsd"));
}

void TF_MainForm::Timer1Timer()
{
    // Matters when this is called directly while the timer is armed: the pending timeout is
    // dropped, so the windows do not open a second time.
    Timer1.stop();
    if (IsNotFalseText(Comm::Param_cs_mryt))
        ShowFormModal(QStringLiteral("TF_Mryt"));
    // Tested only after the tip window has closed, as ShowFormModal returns then; the two windows
    // never lie on top of each other.
    if (IsNotFalseText(Comm::Param_cs_tx) && FormClassExists(QStringLiteral("TF_Kcbj")))
        ShowFormModal(QStringLiteral("TF_Kcbj"));
    FormActivate();
}

void TF_MainForm::backupDatabase() { AutoBackup::BackupDatabase(); }

// The first branch covers a close after LeaveSystem has run, and one before any login; neither
// asks. Otherwise a No keeps the window open, and a Yes does the exit work, accepts the event and
// ends the application.
void TF_MainForm::closeEvent(QCloseEvent* event)
{
    if (closing || !loggedIn) {
        event->accept();
        return;
    }
    if (!AskYesNo(QStringLiteral("是否要退出系统？"))) {
        event->ignore();
        return;
    }
    // Comes before EndApplication because it sets closing: a further close event during the
    // shutdown is then accepted without a second question.
    LeaveSystem();
    event->accept();
    EndApplication();
}

void TF_MainForm::LeaveSystem()
{
    if (closing || !loggedIn)
        return;
    try {
        WriteLog(QStringLiteral("退出系统"));
    } catch (...) {
        // A log that cannot be written does not keep the program running.
    }
    if (Comm::Param_back_exit == QLatin1String("1"))
        backupDatabase();
    closing = true;
}

void TF_MainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The event arrives both when the window gains and when it loses activation; isActiveWindow()
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TF_MainForm::OpenHelpFile(const QString& file)
{
    // Our own help window shows the page: a desktop without a registered browser
    // would otherwise open nothing, without a word.
    const QString path = AppPaths::File(file);
    if (!QFileInfo::exists(path)) {
        ShowMsg(QStringLiteral("找不到帮助文件：") + QDir::toNativeSeparators(path));
        return;
    }
    TF_Rjbz& help = FormInstance(F_Rjbz);
    // TF_Rjbz reads page in its FormActivate, so the file is set before the window is shown. The
    // rollback puts the former page back once it closes, so this choice does not carry over to a
    // later opening.
    const QScopedValueRollback<QString> shown(help.page, file);
    ShowFormModal(help);
}

void TF_MainForm::UpdateClock()
{
    RzClockStatus1->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}
