/*
 * Stands in for the modal service while it exists, answering each dialog from handlers and queues
 * that the test filled beforehand. Exec looks up a handler and runs it on the shown dialog; file,
 * printer and colour requests each take the front of their own queue. Whatever finds no answer is
 * noted as a problem and treated as cancelled, so the code under test carries on. A timer runs
 * alongside to catch modals that never came through here.
 */
#include "ModalScript.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLatin1Char>
#include <QLatin1String>
#include <QMenu>
#include <QMetaObject>
#include <QPrinter>
#include <QWidget>

namespace {

// Milliseconds between looks; Watch also adds it up to measure how long a modal has stayed open.
constexpr int kWatchInterval = 100;

bool Matches(const QObject& dialog, const QString& name)
{
    if (dialog.objectName() == name)
        return true;
    // Walks up to QObject, so "QDialog" matches every dialog. A class without Q_OBJECT reports its
    // nearest base that has it and can be told apart only by object name.
    for (const QMetaObject* m = dialog.metaObject(); m; m = m->superClass())
        if (QLatin1String(m->className()) == name)
            return true;
    return false;
}

QString Describe(const QWidget& w) { return DialogName(w) + QStringLiteral(" \"") + w.windowTitle() + QLatin1Char('"'); }

} // namespace

QString DialogName(const QObject& dialog)
{
    return dialog.objectName().isEmpty() ? QString::fromLatin1(dialog.metaObject()->className()) : dialog.objectName();
}

// The previous service is read in the initialiser list, before this one replaces it. Scripts may
// therefore nest, provided they are destroyed in reverse order.
TModalScript::TModalScript(int watchdogMs) : previous(&CurrentModalService()), watchdogMs(watchdogMs)
{
    SetModalService(this);
    watchdog.setInterval(kWatchInterval);
    connect(&watchdog, &QTimer::timeout, this, &TModalScript::Watch);
    watchdog.start();
}

TModalScript::~TModalScript() { SetModalService(previous); }

void TModalScript::On(const QString& name, THandler handler) { handlers[name] = std::move(handler); }
void TModalScript::Once(const QString& name, THandler handler) { once.emplace_back(name, std::move(handler)); }
void TModalScript::AnswerFile(const QString& path) { files.push_back(path); }
void TModalScript::AnswerPrinter(bool accepted) { printers.push_back(accepted); }
void TModalScript::AnswerColor(const QColor& color) { colors.push_back(color); }

TModalScript::THandler TModalScript::Press(const QString& button)
{
    return [button](QDialog& dialog) {
        QAbstractButton* target = dialog.findChild<QAbstractButton*>(button);
        // The fallback compares the whole caption, mnemonic included, as in "是(&Y)"; if several
        // buttons share it, the last one found is clicked.
        if (!target)
            for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
                if (b->text() == button)
                    target = b;
        if (!target)
            throw std::runtime_error(QString(QStringLiteral("no button ") + button + QStringLiteral(" on ") + DialogName(dialog)).toStdString());
        target->click();
        // Exec set the result to Rejected beforehand, so a click that does not finish the dialog
        // returns Rejected.
        return dialog.result();
    };
}

TModalScript::THandler TModalScript::Accept()
{
    return [](QDialog& dialog) {
        dialog.accept();
        // Asks the dialog instead of returning Accepted, since an override of accept may refuse to
        // close.
        return dialog.result();
    };
}

TModalScript::THandler TModalScript::Reject()
{
    return [](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    };
}

QStringList TModalScript::Problems() const
{
    // Leftovers are added to a copy at each call, so ClearProblems does not remove them; they go
    // only when used. Unused On handlers are not reported.
    QStringList out = problems;
    for (const auto& [name, handler] : once)
        out << QStringLiteral("dialog handler for %1 left unused").arg(name);
    if (!files.empty())
        out << QStringLiteral("%1 file answer(s) left unused").arg(files.size());
    if (!printers.empty())
        out << QStringLiteral("%1 printer answer(s) left unused").arg(printers.size());
    if (!colors.empty())
        out << QStringLiteral("%1 colour answer(s) left unused").arg(colors.size());
    return out;
}

TModalScript::THandler TModalScript::TakeHandler(const QDialog& dialog)
{
    for (auto it = once.begin(); it != once.end(); ++it)
        if (Matches(dialog, it->first)) {
            THandler h = std::move(it->second);
            // Removed before it runs, so a dialog of the same name opened from inside the handler
            // gets the next one in the queue.
            once.erase(it);
            return h;
        }
    // The map goes by name order, not by closeness of class: if "QDialog" and "TEdit" both match,
    // "QDialog" is taken.
    for (const auto& [name, handler] : handlers)
        if (Matches(dialog, name))
            return handler;
    return {};
}

int TModalScript::Exec(QDialog& dialog)
{
    shown << DialogName(dialog);
    const THandler handler = TakeHandler(dialog);
    if (!handler) {
        problems << QStringLiteral("unhandled modal dialog: ") + Describe(dialog);
        return QDialog::Rejected;
    }
    // Shown without modality so that show-time code runs and controls report
    // their visibility, while no event loop is needed.
    const Qt::WindowModality modality = dialog.windowModality();
    dialog.setWindowModality(Qt::NonModal);
    // Drops the result of an earlier showing of the same dialog object.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    const int result = handler(dialog);
    // accept and reject hide the dialog themselves; a handler that merely returns a number leaves
    // it visible.
    if (dialog.isVisible())
        dialog.hide();
    dialog.setWindowModality(modality);
    return result;
}

QString TModalScript::FileName(const TFileRequest& request, QWidget*)
{
    // Recorded before the queue is checked, so an unexpected request can be inspected too.
    fileRequests << request;
    if (files.empty()) {
        problems << QStringLiteral("unexpected file dialog: ") + request.caption;
        return {};
    }
    const QString path = files.front();
    files.pop_front();
    return path;
}

bool TModalScript::SetupPrinter(QPrinter&, QWidget*)
{
    shown << QStringLiteral("QPrintDialog");
    if (printers.empty()) {
        problems << QStringLiteral("unexpected printer dialog");
        return false;
    }
    const bool ok = printers.front();
    printers.pop_front();
    return ok;
}

QColor TModalScript::Color(const QColor&, const QString& title, QWidget*)
{
    shown << QStringLiteral("QColorDialog");
    if (colors.empty()) {
        problems << QStringLiteral("unexpected colour dialog: ") + title;
        return {};
    }
    const QColor c = colors.front();
    colors.pop_front();
    return c;
}

void TModalScript::Watch()
{
    QWidget* modal = QApplication::activePopupWidget();
    if (!modal)
        modal = QApplication::activeModalWidget();
    // A newly seen modal starts at zero. With the default 3000 ms, the 30th tick after that one
    // reaches the limit and closes it. As a QPointer, watched turns null when its widget is
    // destroyed, so a new widget at the same address is not mistaken for it.
    if (modal != watched) {
        watched = modal;
        watchedFor = 0;
        return;
    }
    if (!modal || (watchedFor += kWatchInterval) < watchdogMs)
        return;
    problems << QStringLiteral("stray modal closed by the watchdog: ") + Describe(*modal);
    // Gives a modal that survives the closing another full period before it is reported again.
    watchedFor = 0;
    // The qualified call skips any override of done, so a dialog that would ask or refuse there
    // cannot stay open.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->QDialog::done(QDialog::Rejected);
    else
        modal->close();
}
