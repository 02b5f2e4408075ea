/*
 * Runs a private Xvfb and starts programs on it by setting environment variables around their
 * creation. The constructor waits for the display number, which Program then passes on.
 */
#include "XServer.h"
#include "RaceChild.h"
#include <QStandardPaths>
#include <QStringList>

// wasSet tells an unset variable from an empty one, so the destructor can restore either state.
TChildVariable::TChildVariable(const char* name, const QByteArray& value)
    : name(name), was(qgetenv(name)), wasSet(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
}

TChildVariable::~TChildVariable() { wasSet ? qputenv(name, was) : qunsetenv(name); }

TXServer::TXServer()
{
    // With -displayfd 1 Xvfb picks a free display and prints its number to standard output; "7"
    // becomes ":7". If it fails to start, display stays empty.
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")});
    if (!server.waitForStarted())
        return;
    // Only a hang's limit: a loaded machine starts it in seconds.
    while (!server.canReadLine() && server.waitForReadyRead(120000)) {
    }
    if (server.canReadLine())
        display = QStringLiteral(":") + QString::fromLatin1(server.readLine()).trimmed();
}

void TXServer::Stop()
{
    server.terminate();
    server.waitForFinished();
}

bool TXServer::Installed() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }

std::unique_ptr<TRaceChild> TXServer::Program(const QString& home) const
{
    // Both variables are restored on return, so the child must take its environment while being
    // constructed.
    const TChildVariable platform("QT_QPA_PLATFORM", "xcb"), shown("DISPLAY", display.toLatin1());
    return std::make_unique<TRaceChild>(home, TRaceChild::TRun::Program);
}
