#pragma once
#include <QSocketNotifier>
#include <memory>

// A logout or a shutdown (SIGTERM, SIGHUP) and Ctrl+C (SIGINT) end the program
// through its own end, as 退出系统 does. The signal only wakes the message
// loop, which then leaves every loop running in it (an open window, a question
// on screen) as Esc would; from then on nobody answers a dialog, so nothing
// waits for the clerk who has gone. The program's end runs once the message
// loop has returned and every handler has unwound.
class TSessionEnd {
public:
    TSessionEnd(); // catches the signals for the object's life
    ~TSessionEnd();
    TSessionEnd(const TSessionEnd&) = delete;
    TSessionEnd& operator=(const TSessionEnd&) = delete;

    // Whether the session has ended the program.
    bool Ended() const { return ended; }

private:
    void End();

    int wake[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    bool ended = false;
};
