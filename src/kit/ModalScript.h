#pragma once
#include "ModalService.h"
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>

// The scripted modal service for tests. Handlers registered by dialog class
// (the class or any base class) or object name act on the dialog, with no event
// loop: fill its fields, press its buttons, and return its result. Every dialog
// shown is recorded. A dialog with no handler, a file, printer or colour dialog
// with no queued answer, and a one-shot handler or answer left unused are
// problems. A watchdog closes any modal that runs its own event loop (an exec
// that bypassed the service) after a few seconds and records that too, so a
// stray dialog fails the test instead of hanging it.
class TModalScript : public QObject, public IModalService {
public:
    using THandler = std::function<int(QDialog&)>;

    explicit TModalScript(int watchdogMs = 3000); // installs itself
    ~TModalScript() override;                     // restores the previous service

    // Handles every showing of the named dialog until replaced.
    void On(const QString& name, THandler handler);
    // Handles the next showing of the named dialog only; taken before On handlers.
    void Once(const QString& name, THandler handler);
    void AnswerFile(const QString& path); // an empty path answers "cancelled"
    void AnswerPrinter(bool accepted);
    void AnswerColor(const QColor& color); // an invalid colour answers "cancelled"

    // Ready-made handlers: click the button of that object name (or text) and
    // return the dialog's result; accept; reject.
    static THandler Press(const QString& button);
    static THandler Accept();
    static THandler Reject();

    // Object name, or class name when it has none, of each dialog shown.
    const QStringList& Shown() const { return shown; }
    const QList<TFileRequest>& FileRequests() const { return fileRequests; }
    QStringList Problems() const;
    void ClearProblems() { problems.clear(); }

    int Exec(QDialog& dialog) override;
    QString FileName(const TFileRequest& request, QWidget* parent) override;
    bool SetupPrinter(QPrinter& printer, QWidget* parent) override;
    QColor Color(const QColor& initial, const QString& title, QWidget* parent) override;

private:
    THandler TakeHandler(const QDialog& dialog);
    void Watch();

    IModalService* previous;
    std::map<QString, THandler> handlers;
    std::deque<std::pair<QString, THandler>> once;
    std::deque<QString> files;
    std::deque<bool> printers;
    std::deque<QColor> colors;
    QStringList shown;
    QList<TFileRequest> fileRequests;
    QStringList problems;
    QTimer watchdog;
    int watchdogMs;
    QPointer<QWidget> watched;
    int watchedFor = 0;
};

// The name a dialog is recorded and matched by: its object name, else its class name.
QString DialogName(const QObject& dialog);
