#include "OpenLoops.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <algorithm>
#include <vector>

namespace {

std::vector<TOpenLoop*>& Loops()
{
    static std::vector<TOpenLoop*> loops;
    return loops;
}

bool ending = false;
bool stepping = false;
std::function<void()> leaveAtLast;
QMetaObject::Connection stepsOnWaiting;

bool Tracked(const QWidget* window)
{
    return std::any_of(Loops().begin(), Loops().end(), [window](const TOpenLoop* l) { return l->Shows(window); });
}

// Menus, and dialogs Qt itself opens over ours (a file dialog's question),
// run loops of their own inside the innermost of ours.
void CloseWhatQtOpenedOnTop()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()); dialog && !Tracked(dialog))
        dialog->reject();
}

// One step of the end, each time a loop waits: a loop whose close was asked
// is still returning; otherwise the innermost closes, or, none left, the end leaves.
void StepTowardsTheEnd()
{
    if (stepping)
        return;
    const QScopedValueRollback<bool> guard(stepping, true);
    CloseWhatQtOpenedOnTop();
    if (Loops().empty()) {
        QObject::disconnect(stepsOnWaiting);
        if (const std::function<void()> leave = std::exchange(leaveAtLast, nullptr))
            leave();
        return;
    }
    if (!Loops().back()->Closing())
        Loops().back()->Close();
}

} // namespace

TOpenLoop::TOpenLoop(QDialog& d) : dialog(&d) { Loops().push_back(this); }

TOpenLoop::TOpenLoop(QEventLoop& w) : wait(&w) { Loops().push_back(this); }

TOpenLoop::~TOpenLoop() { Loops().erase(std::find(Loops().begin(), Loops().end(), this)); }

bool TOpenLoop::Shows(const QWidget* window) const { return dialog && dialog.data() == window; }

void TOpenLoop::Close()
{
    closing = true;
    if (wait) {
        wait->quit();
        return;
    }
    if (!dialog)
        return;
    dialog->reject();
    if (dialog && dialog->isVisible())
        dialog->hide();
}

void CloseEveryLoopThen(std::function<void()> leave)
{
    if (ending)
        return;
    ending = true;
    leaveAtLast = std::move(leave);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    stepsOnWaiting = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                                      &StepTowardsTheEnd);
}

bool TheEndHasBegun() { return ending; }

void ExecWait(QEventLoop& loop)
{
    const TOpenLoop open(loop);
    loop.exec();
}
