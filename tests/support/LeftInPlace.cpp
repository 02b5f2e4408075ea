/*
 * Puts obstacles where a program expects a file, and runs code against them in a limited child
 * process. Each obstacle pairs a function that makes it at a path with one that builds the refusal
 * expected for that path. The pipe and the link form one shared list, while the large files depend
 * on the caller's bound text and are built for each call. RunWatched stands apart from these: it
 * forks, limits the child's time and memory, and turns the way the child ended into a number.
 */
#include "LeftInPlace.h"
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kWatchdogSeconds = 120;
constexpr qint64 kChildHeadroom = qint64(256) << 20;
constexpr off_t kSparseBytes = off_t(16) << 30;
constexpr uid_t kNobody = 65534;

void ClearPlace(const QString& where)
{
    // Removing a link takes the link and leaves its target alone. mkfifo and symlink fail on a
    // path that is still taken, so this comes first.
    QFile::remove(where);
    QDir().mkpath(QFileInfo(where).path());
}

QString NotPlain(const QString& where, const char* what)
{
    return QStringLiteral("文件 ") + where + QStringLiteral(" 不是普通文件，而是") + QString::fromUtf8(what)
        + QStringLiteral("（可能是其他用户放置的），本系统不向它写入");
}

void MakeSparseFile(const QString& where)
{
    ClearPlace(where);
    QFile file(where);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(kSparseBytes))
        ADD_FAILURE() << "no sparse file at " << where.toStdString();
}

void MakeSparseFileOfNobodys(const QString& where)
{
    MakeSparseFile(where);
    if (::chown(QFile::encodeName(where).constData(), kNobody, kNobody) != 0)
        ADD_FAILURE() << "not given to nobody: " << where.toStdString();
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

TLeftInPlace LargeFileLeftInPlace(const QString& boundText, TWhose whose)
{
    const bool another = whose == TWhose::Another;
    // make is a plain function pointer and can capture nothing, so the owner is chosen between two
    // functions; refusal is a std::function and carries boundText with it.
    return {another ? "another user's sparse file of 16 GB" : "a sparse file of 16 GB",
            another ? MakeSparseFileOfNobodys : MakeSparseFile,
            [boundText, another](const QString& where) -> QString {
                return QStringLiteral("文件 ") + where + QStringLiteral(" 大小为 16 GB，超过了") + boundText
                    + (another ? QStringLiteral("（不是本用户的文件，而是用户 nobody 的）") : QString())
                    + QStringLiteral("，本系统不读取它");
            }};
}

std::vector<TLeftInPlace> ThingsLeftInPlaceOfARead(const QString& boundText)
{
    std::vector<TLeftInPlace> things = ThingsLeftInPlace();
    things.push_back(LargeFileLeftInPlace(boundText));
    if (::geteuid() == 0)
        things.push_back(LargeFileLeftInPlace(boundText, TWhose::Another));
    return things;
}

void LimitAddressSpace(qint64 headroom)
{
    unsigned long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    // The first number in statm is the process's size in pages: 50,000 pages of 4,096 bytes and a
    // headroom of 268,435,456 give a limit of 473,235,456 bytes.
    const rlim_t most = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + rlim_t(headroom);
    // The hard limit is lowered too, so an unprivileged process cannot raise it again.
    const rlimit limit{most, most};
    ::setrlimit(RLIMIT_AS, &limit);
}

int RunWatched(const std::function<bool()>& body)
{
    // A fork copies no thread: a pool thread the child thinks it has would
    // never take the work Qt hands it (a large image's conversion, say).
    QThreadPool::globalInstance()->waitForDone();
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(kWatchdogSeconds);
        // Every thread's own heap would take 64 MB of the little address space the child has.
        ::mallopt(M_ARENA_MAX, 1);
        LimitAddressSpace(kChildHeadroom);
        // Stays false when the body throws, so the child then exits with 1.
        bool held = false;
        try {
            held = body();
        } catch (const std::exception& e) { // out of memory, above all: never back into the test program's own run
            std::fprintf(stderr, "%s\n", e.what());
        }
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -2;
    // alarm ends the child with SIGALRM, which tells a hang (-1) from a death by another signal
    // (-2).
    if (WIFSIGNALED(status))
        return WTERMSIG(status) == SIGALRM ? -1 : -2;
    return WEXITSTATUS(status);
}
