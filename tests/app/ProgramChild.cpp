#include "BooksFixture.h"
#include "ProgramCommands.h"
#include "RaceChild.h"
#include "WindowTestHelpers.h"
#include "app/Program.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SetClose.h"
#include "kit/Application.h"
#include "kit/ModalService.h"
#include "shell/TF_Backup.h"
#include "shell/TF_Loading.h"
#include "shell/TF_Login.h"
#include "shell/TF_MainForm.h"
#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <iostream>
#include <utility>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kSplashTickMs = 5;

// The clerk at the program: the splash runs its course (its ticks a few
// milliseconds apart: its seconds only slow the tests down), the login is
// confirmed as it stands (the administrator), every question is answered Yes
// and every notice confirmed, any other window closed at once. Each text shown
// goes to the parent at once: the program may end right after it.
class TClerk : public IModalService {
public:
    int Exec(QDialog& dialog) override
    {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            return Answer(*box);
        if (auto* splash = dynamic_cast<TF_Loading*>(&dialog)) {
            splash->Timer1.setInterval(kSplashTickMs);
            return dialog.exec();
        }
        if (leaveNextUp)
            return LeftUp(dialog, std::exchange(leaveNextUp, nullptr));
        if (auto* login = dynamic_cast<TF_Login*>(&dialog)) {
            if (!setToChoose.isEmpty())
                login->comZt->setCurrentIndex(login->comZt->findText(std::exchange(setToChoose, {})));
            dialog.show();
            login->btnOK->click();
            dialog.hide();
            return dialog.result();
        }
        return QDialog::Rejected;
    }
    QString FileName(const TFileRequest&, QWidget*) override { return {}; }
    bool SetupPrinter(QPrinter&, QWidget*) override { return false; }
    // A colour dialog is left on screen as any window is, else cancelled.
    QColor Color(const QColor& initial, const QString&, QWidget* parent) override
    {
        if (!leaveNextUp)
            return {};
        QColorDialog dialog(initial, parent);
        return ExecModal(dialog) == QDialog::Accepted ? dialog.selectedColor() : QColor();
    }

    QStringList shown;
    QString setToChoose; // the account set the next login chooses, else the first of its list
    // The next window stays on screen in a loop of its own, as the clerk
    // leaves it; this acts in it once it is up, and the parent is told "up".
    std::function<void(QDialog&)> leaveNextUp;

private:
    static int LeftUp(QDialog& window, const std::function<void(QDialog&)>& act)
    {
        QTimer::singleShot(0, &window, [&window, act] {
            act(window);
            std::cout << "up" << std::endl;
        });
        return window.exec();
    }

    int Answer(QMessageBox& box)
    {
        shown << box.text();
        std::cout << "shown " << box.text().toUtf8().toBase64().toStdString() << std::endl;
        QAbstractButton* chosen = box.buttons().value(0);
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::YesRole)
                chosen = button;
        if (chosen)
            chosen->click();
        return box.result();
    }
};

// Reads the parent's command lines inside the program's message loop; when
// the input closes, the clerk quits the program through its main window.
class TCommandReader {
public:
    explicit TCommandReader(TClerk& c) : clerk(c), notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        notifier.setEnabled(false);
        QObject::connect(&notifier, &QSocketNotifier::activated, [this] { Read(); });
        QObject::connect(&waitForLogin, &QTimer::timeout, [this] { StartWhenLoggedIn(); });
        waitForLogin.start(50);
    }

private:
    void StartWhenLoggedIn()
    {
        if (!F_MainForm || !F_DataModule || Comm::OperatorName.isEmpty())
            return;
        waitForLogin.stop();
        CountStatementsOf(F_DataModule->ADOConn.Handle());
        std::cout << "ready" << std::endl;
        notifier.setEnabled(true);
    }

    void Read()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            notifier.setEnabled(false);
            F_MainForm->close(); // 退出系统, answered Yes
            return;
        }
        pending.append(buffer, got);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            TBooksFixture::SetBookSwitches(); // over the parameters the main window loads on activation
            std::cout << AnswerRaceCommand(line, clerk.shown).toStdString() << std::endl;
        }
    }

    TClerk& clerk;
    QSocketNotifier notifier;
    QTimer waitForLogin;
    QByteArray pending;
};

TClerk* theClerk = nullptr;

void ClickInMainWindow(const char* button)
{
    F_MainForm->findChild<QAbstractButton*>(QLatin1String(button))->click();
}

int RunProgramChild()
{
    if (qEnvironmentVariableIsSet("JXC_RACE_AS_NOBODY") && geteuid() == 0
        && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return 3;
    TClerk clerk;
    theClerk = &clerk;
    SetModalService(&clerk);
    TCommandReader commands(clerk);
    return RunProgram(static_cast<TApplication&>(*QCoreApplication::instance()));
}

const bool kProgramRun = AddProgramRun(RunProgramChild);

// A failure naming the set's file reaches the program's exception handler,
// which ends the program.
const bool kFailCommand = AddRaceCommand(QStringLiteral("fail"), [](const QStringList&) {
    HandleAppException(QStringLiteral("disk I/O error (") + F_DataModule->ADOConn.Path() + QLatin1Char(')'));
    return false;
});

// A question on screen that nobody answers: the program's own message box in
// a loop of its own, as the program shows it. "ok" when it came to Cancel,
// Esc's answer, the one that changes nothing.
const bool kAskCommand = AddRaceCommand(QStringLiteral("ask"), [](const QStringList&) {
    SetModalService(nullptr);
    std::cout << "asking" << std::endl;
    return AskYesNoCancel(QStringLiteral("报表模板已修改，是否保存？")) == TAnswer::Cancel;
});

// The operator switch to another account set, as the clerk picks it.
const bool kLoginCommand = AddRaceCommand(QStringLiteral("login"), [](const QStringList& command) {
    theClerk->setToChoose = command.value(1);
    ClickInMainWindow("btn_Login");
    return Comm::AccountSetName == command.value(1);
});

// The operator switch's login left on screen.
const bool kSwitchCommand = AddRaceCommand(QStringLiteral("switch"), [](const QStringList&) {
    theClerk->leaveNextUp = [](QDialog&) {};
    ClickInMainWindow("btn_Login");
    return true;
});

QWidget* InnermostWindow() { return QApplication::activeModalWidget(); }

QTextEdit* NoteOnScreen() { return InnermostWindow()->findChild<QTextEdit*>(QStringLiteral("bqNote")); }

// 便签记录 on screen with a line typed into the note; "note <line> colour"
// leaves its colour dialog on screen over it.
const bool kNoteCommand = AddRaceCommand(QStringLiteral("note"), [](const QStringList& command) {
    const bool colour = command.value(2) == QLatin1String("colour");
    theClerk->leaveNextUp = [line = command.value(1), colour](QDialog& notepad) {
        TypeText(notepad.findChild<QTextEdit*>(QStringLiteral("bqNote")), line);
        if (colour) {
            theClerk->leaveNextUp = [](QDialog&) {};
            notepad.findChild<QAbstractButton*>(QStringLiteral("fontColor"))->click();
        }
    };
    ClickInMainWindow("btn_Bqjl");
    return true;
});

// A line typed at the end of the note of the notepad on screen.
const bool kNoteTypeCommand = AddRaceCommand(QStringLiteral("notetype"), [](const QStringList& command) {
    NoteOnScreen()->moveCursor(QTextCursor::End);
    TypeText(NoteOnScreen(), command.value(1));
    return true;
});

// The line above the note of the notepad on screen, "line <text, base64>",
// the text empty while the line is hidden; then "ok".
const bool kNoteLineCommand = AddRaceCommand(QStringLiteral("noteline"), [](const QStringList&) {
    const auto* line = InnermostWindow()->findChild<QLabel*>(QStringLiteral("lReadOnly"));
    const QString text = line && line->isVisible() ? line->text() : QString();
    std::cout << "line " << text.toUtf8().toBase64().toStdString() << std::endl;
    return true;
});

// The last line of the note of the notepad on screen, "tail <text, base64>"; then "ok".
const bool kNoteTailCommand = AddRaceCommand(QStringLiteral("notetail"), [](const QStringList&) {
    const QString note = NoteOnScreen()->toPlainText();
    std::cout << "tail " << note.mid(note.lastIndexOf(QLatin1Char('\n')) + 1).toUtf8().toBase64().toStdString()
              << std::endl;
    return true;
});

// The window on screen closes as Esc would: refused with what it showed when it stays.
const bool kEscCommand = AddRaceCommand(QStringLiteral("esc"), [](const QStringList&) {
    auto* window = qobject_cast<QDialog*>(InnermostWindow());
    window->reject();
    return !window->isVisible();
});

// The program's next close of its set waits once SQLite has closed it: it
// says "closed" and goes on when the parent sends "go", so that the closes of
// several programs meet as at a shutdown, whatever the machine's load.
const bool kHoldCloseCommand = AddRaceCommand(QStringLiteral("holdclose"), [](const QStringList&) {
    const QString set = F_DataModule->ADOConn.Path();
    SetAfterSqliteCloseHook([set](const QString& closed) {
        if (closed != set)
            return;
        SetAfterSqliteCloseHook(nullptr);
        std::cout << "closed" << std::endl;
        char c = 0;
        while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
        }
    });
    return true;
});

// 备份/恢复 → 恢复数据 from a file, confirmed; the login that follows is left on screen.
const bool kRestoreCommand = AddRaceCommand(QStringLiteral("restore"), [](const QStringList& command) {
    theClerk->leaveNextUp = [file = command.value(1)](QDialog& window) {
        auto& backup = dynamic_cast<TF_Backup&>(window);
        backup.cxPage->setCurrentIndex(1);
        backup.tPath1->setText(file);
        theClerk->leaveNextUp = [](QDialog&) {};
        backup.btnOK->click();
    };
    ClickInMainWindow("btn_Menu1_Right8");
    return true;
});

} // namespace

std::string NoteTold(TRaceChild& program, const QString& command)
{
    program.Send(command);
    const QString told = program.Answer();
    EXPECT_EQ(program.Answer(), "ok");
    return QByteArray::fromBase64(told.section(QLatin1Char(' '), 1).toLatin1()).toStdString();
}
