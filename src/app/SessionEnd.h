#pragma once
#include <QSocketNotifier>
#include <memory>

// A logout or a shutdown (SIGTERM, SIGHUP) and Ctrl+C (SIGINT) end the program
// through its own end, as 退出系统 does. The signal only wakes the message
// loop; from then on nobody answers a dialog, and each window open closes as
// Esc would, innermost first, before the message loop is left
// (CloseEveryLoopThen, kit/OpenLoops.h). The program's end runs once the
// message loop has returned.
class TSessionEnd {
public:
    TSessionEnd(); // catches the signals for the object's life
    ~TSessionEnd();
    TSessionEnd(const TSessionEnd&) = delete;
    TSessionEnd& operator=(const TSessionEnd&) = delete;

private:
    void End();

    int wake[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
};
