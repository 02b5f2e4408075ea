#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <memory>

class TRaceChild;

// Sets an environment variable for the children started while it stands.
class TChildVariable {
public:
    TChildVariable(const char* name, const QByteArray& value);
    ~TChildVariable();

private:
    const char* name;
    QByteArray was;
    bool wasSet;
};

// An X server of the test's own, on a display nobody else uses; Stop takes
// it away, as a desktop's logout or a lost connection does.
class TXServer {
public:
    TXServer();
    ~TXServer() { Stop(); }

    const QString& Display() const { return display; }
    void Stop();
    // Whether Xvfb is installed (package xvfb).
    static bool Installed();
    // The whole program on this display, as a clerk's desktop runs it.
    std::unique_ptr<TRaceChild> Program(const QString& home) const;

private:
    QProcess server;
    QString display;
};
