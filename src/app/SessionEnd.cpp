#include "SessionEnd.h"
#include "kit/OpenLoops.h"
#include <QCoreApplication>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
int wakeWriter = -1;

// Only what is safe in a signal handler: one byte to the message loop.
void WakeTheLoop(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(wakeWriter, &byte, 1);
    errno = saved;
}

void Catch(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts go on, as if nothing happened.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

TSessionEnd::TSessionEnd()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wake) != 0)
        return;
    wakeWriter = wake[0];
    notifier = std::make_unique<QSocketNotifier>(wake[1], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { End(); });
    Catch(WakeTheLoop);
    // A display that goes away breaks the program's connection to it; the
    // write that finds it broken would end the program by SIGPIPE, without its
    // end. Ignored, that write fails instead and Qt ends the program through
    // exit, whose handlers still close the sets. It stays ignored after this
    // object: those handlers run later.
    std::signal(SIGPIPE, SIG_IGN);
}

TSessionEnd::~TSessionEnd()
{
    if (!notifier)
        return;
    Catch(SIG_DFL);
    notifier.reset();
    wakeWriter = -1;
    ::close(wake[0]);
    ::close(wake[1]);
}

void TSessionEnd::End()
{
    char bytes[16];
    while (::read(wake[1], bytes, sizeof bytes) > 0) {
    }
    CloseEveryLoopThen([] { QCoreApplication::exit(0); });
}
