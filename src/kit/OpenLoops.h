#pragma once
#include <QPointer>
#include <functional>

class QDialog;
class QEventLoop;
class QWidget;

// The modal loops running now, innermost last: every window or dialog shown
// modally (ExecModal), every file, printer and colour dialog, and every wait of
// the program's own (ExecWait). A loop stands open for the scope's life.
class TOpenLoop {
public:
    explicit TOpenLoop(QDialog& dialog);
    explicit TOpenLoop(QEventLoop& wait);
    ~TOpenLoop();
    TOpenLoop(const TOpenLoop&) = delete;
    TOpenLoop& operator=(const TOpenLoop&) = delete;

    // Closes the loop as Esc would: a dialog through its own close, a wait by
    // leaving it. A window that refuses (its question answered as Esc answers
    // it) is hidden, which leaves its loop all the same.
    void Close();
    bool Closing() const { return closing; }
    bool Shows(const QWidget* window) const;

private:
    QPointer<QDialog> dialog;
    QEventLoop* wait = nullptr;
    bool closing = false;
};

// The program ends by its session (a logout, a shutdown): from now on nobody
// answers a dialog and no window is activated. Each loop open closes as Esc
// would close it, innermost first, and only once the loop inside it has
// returned and the code around it has gone on as after Esc; each step runs
// when a loop waits for events, never inside work that only lets events
// through. When none is left, `leave` runs (it leaves the message loop).
void CloseEveryLoopThen(std::function<void()> leave);
bool TheEndHasBegun();

// Runs a wait of the program's own (for a reply from the network) as an open
// loop, which the end leaves as it closes a window.
void ExecWait(QEventLoop& loop);
