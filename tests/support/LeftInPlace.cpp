#include "LeftInPlace.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kWatchdogSeconds = 120;

void ClearPlace(const QString& where)
{
    QFile::remove(where);
    QDir().mkpath(QFileInfo(where).path());
}

QString NotPlain(const QString& where, const char* what)
{
    return QStringLiteral("文件 ") + where + QStringLiteral(" 不是普通文件，而是") + QString::fromUtf8(what)
        + QStringLiteral("（可能是其他用户放置的），本系统不向它写入");
}

} // namespace

const std::vector<TLeftInPlace>& ThingsLeftInPlace()
{
    static const std::vector<TLeftInPlace> things = {
        {"a pipe",
         [](const QString& where) {
             ClearPlace(where);
             ::mkfifo(QFile::encodeName(where).constData(), 0666);
         },
         [](const QString& where) { return NotPlain(where, "一个管道、设备或套接字"); }},
        {"a link to /dev/zero",
         [](const QString& where) {
             ClearPlace(where);
             [[maybe_unused]] const int made = ::symlink("/dev/zero", QFile::encodeName(where).constData());
         },
         [](const QString& where) { return NotPlain(where, "一个链接"); }},
    };
    return things;
}

int RunWatched(const std::function<bool()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(kWatchdogSeconds);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -2;
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? -1 : -2;
    return WEXITSTATUS(status);
}
