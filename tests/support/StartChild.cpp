/*
 * Runs the data module's start in a second process of the same executable and brings back the
 * texts shown and the exit code. StartInChild passes the home and the wanted conditions as
 * environment variables, and IsStartChild knows such a run by the home variable. RunStartChild
 * sets up the conditions before it builds TF_DataModule, since they must already hold when the
 * module starts.
 */
#include "StartChild.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/sql/DbFileCheck.h"
#include "datalayer/sql/Prompt.h"
#include "kit/Application.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <iostream>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const char* const kHomeVariable = "JXC_START_HOME";
const char* const kOtherUserVariable = "JXC_START_AS_OTHER_USER";
const char* const kFullDiskVariable = "JXC_START_ON_FULL_DISK";
const char* const kNetworkShareVariable = "JXC_START_ON_NETWORK_SHARE";
constexpr uid_t kNobody = 65534;

// A 64 KiB tmpfs over the folder, filled to the last byte, seen by this process alone.
bool MountFullDisk(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // The mounts are made private before the tmpfs is added; otherwise it could spread to other
    // processes despite the new namespace.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k,mode=0777") != 0)
        return false;
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(4096, 'x');
    // QFile buffers, so write alone may succeed on a full disk; flush brings the error out. At
    // 4096 bytes a block, 64 KiB holds at most 16.
    while (filler.write(block) > 0 && filler.flush()) {
    }
    filler.close();
    return true;
}

// Every text shown goes to the parent at once: the program may end right after it.
class TPrintingPrompt : public IPrompt {
public:
    void Notice(const QString&, const QString& text) override
    {
        // Base64 keeps a text with line breaks on one line, so the parent can split the output at
        // '\n'.
        std::cout << text.toUtf8().toBase64().toStdString() << std::endl;
    }
    TAnswer Question(const QString& caption, const QString& text, bool) override
    {
        Notice(caption, text);
        return TAnswer::No;
    }
};

} // namespace

bool IsStartChild() { return qEnvironmentVariableIsSet(kHomeVariable); }

bool CanMountFullDisk() { return geteuid() == 0; }

int RunStartChild()
{
    const QString home = qEnvironmentVariable(kHomeVariable);
    // Mounting needs root, so it comes before root is given up. The codes 4 and 3 tell a failed
    // set-up from a start that ran.
    if (qEnvironmentVariableIsSet(kFullDiskVariable) && !MountFullDisk(home + QStringLiteral("/data")))
        return 4;
    // The group changes first: after setuid the process may no longer change it.
    if (qEnvironmentVariableIsSet(kOtherUserVariable) && geteuid() == 0
        && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return 3;
    if (qEnvironmentVariableIsSet(kNetworkShareVariable))
        SetNetworkShareProbe([](const QString&) { return true; });
    AppPaths::SetHome(home);
    TPrintingPrompt prompt;
    SetPrompt(&prompt);
    // A start that throws still ends with 0, so the exit code alone does not tell it from a good
    // one.
    try {
        TF_DataModule dataModule;
    } catch (...) {
        ReportException(std::current_exception());
    }
    SetPrompt(nullptr);
    return 0;
}

TStartResult StartInChild(const QString& home, bool asOtherUser, bool onFullDisk, bool onNetworkShare)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHomeVariable), home);
    if (asOtherUser)
        env.insert(QString::fromLatin1(kOtherUserVariable), QStringLiteral("1"));
    if (onFullDisk)
        env.insert(QString::fromLatin1(kFullDiskVariable), QStringLiteral("1"));
    if (onNetworkShare)
        env.insert(QString::fromLatin1(kNetworkShareVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    TStartResult result;
    // Also false when the child could not be started; the result then keeps its defaults, with no
    // texts.
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return result;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (!line.isEmpty())
            result.shown << QString::fromUtf8(QByteArray::fromBase64(line));
    result.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return result;
}
