#pragma once
#include "kit/KeyMap.h"
#include <QAbstractButton>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <map>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
struct TMainCommand;

// The main window: seven menu pages of picture buttons, the shortcut bar, the
// top bar and the status bar. It runs the first login when first shown,
// reloads the parameter cache on every activation, opens every module window
// after its rights test, and asks before the program ends.
class TF_MainForm : public QMainWindow {
public:
    explicit TF_MainForm(QWidget* parent = nullptr);
    ~TF_MainForm() override;

    // The first showing: skin, caption and the first login. False when the
    // login was cancelled and the program is ending.
    bool FormShow();
    void FormActivate();

    void ShowPage(int page); // 1-based
    int CurrentPage() const;
    // Runs a picture button's command: rights test, then its window.
    void RunCommand(const QString& button);
    void OperatorSwitch();
    // 退出系统 once it is decided (the operator's Yes, or the session ending
    // the program): the log and the exit backup, once and only after a login;
    // the window then closes without asking.
    void LeaveSystem();
    void ShowScreenLock();

    // Written by the login.
    void SetLoginPanes();
    void ArmTipTimer();

    void Timer1Timer();
    void backupDatabase();
    // Starts, restarts or stops TimerBackUp as the backup switches of the cache say.
    void ArmBackupTimer();

    QTimer Timer1;
    QTimer TimerBackUp;
    QLabel* RzStatusPane_Rj = nullptr;
    QLabel* RzStatusPane_Admin = nullptr;
    QLabel* RzClockStatus1 = nullptr;
    QLabel* RzStatusPane_Btns = nullptr;
    QLabel* RzStatusPane_Help = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* BuildTopBar();
    QWidget* BuildPageBar();
    QWidget* BuildPages();
    QWidget* BuildShortcutBar();
    void BuildStatusBar();
    QToolButton* CommandButton(const TMainCommand& command, int iconSize, Qt::ToolButtonStyle style);
    QToolButton* TopButton(const QString& name, const QString& caption, const QString& icon);
    // Lays out a page's shown commands in reading order: the commands a
    // setting hides leave no holes, and the others take their places.
    void FlowPage(int page);
    static int PageColumns(int page);
    void OpenModule(const TMainCommand& command);
    void EnableBuiltCommands();
    void OpenHelpFile(const QString& file);
    void UpdateClock();

    TKeyMap keys{this};
    QStackedWidget* pages = nullptr;
    std::map<int, QAbstractButton*> pageButtons;
    std::map<int, QGridLayout*> pageGrids;
    QTimer clock;
    bool loggedIn = false;
    bool activating = false;
    bool closing = false;
};

inline TF_MainForm* F_MainForm = nullptr;
