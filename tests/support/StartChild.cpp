#include "StartChild.h"
#include "datalayer/AppPaths.h"
#include "datalayer/DataModule.h"
#include "datalayer/Prompt.h"
#include "kit/Application.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <iostream>
#include <unistd.h>

namespace {

const char* const kHomeVariable = "JXC_START_HOME";
const char* const kOtherUserVariable = "JXC_START_AS_OTHER_USER";
constexpr uid_t kNobody = 65534;

// Every text shown goes to the parent at once: the program may end right after it.
class TPrintingPrompt : public IPrompt {
public:
    void Notice(const QString&, const QString& text) override
    {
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

int RunStartChild()
{
    if (qEnvironmentVariableIsSet(kOtherUserVariable) && geteuid() == 0
        && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return 3;
    AppPaths::SetHome(qEnvironmentVariable(kHomeVariable));
    TPrintingPrompt prompt;
    SetPrompt(&prompt);
    try {
        TF_DataModule dataModule;
    } catch (...) {
        ReportException(std::current_exception());
    }
    SetPrompt(nullptr);
    return 0;
}

TStartResult StartInChild(const QString& home, bool asOtherUser)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kHomeVariable), home);
    if (asOtherUser)
        env.insert(QString::fromLatin1(kOtherUserVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    TStartResult result;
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
