/*
 * Clears the account set in use to a chosen level, with a backup to take before and an operator
 * check to make after. The three functions never call each other, so the caller keeps the order:
 * back up, stop if that returned false, clear, then check the login. While clearing runs, the data
 * layer reports percentages through a callback that paints the dialog directly.
 */
#include "DataClearing.h"
#include "AutoBackup.h"
#include "BackupWidgets.h"
#include "ShellRelogin.h"
#include "datalayer/sql/AppPaths.h"
#include "datalayer/sql/Comm.h"
#include "datalayer/sql/DataModule.h"
#include "datalayer/upgrade/DataReset.h"
#include "datalayer/sql/Prompt.h"
#include "datalayer/sql/SqlFunctions.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QProgressDialog>

namespace {

// The file is rewritten without the cleared pages, which takes a while on big
// books. The dialog is painted, never given events: nothing may reach the
// database while it is being rewritten.
class TReclaimDialog {
public:
    TReclaimDialog() : dialog(QStringLiteral("正在压缩数据库，请稍候……"), QString(), 0, 100, QApplication::activeWindow())
    {
        dialog.setObjectName(QStringLiteral("ReclaimProgress"));
        dialog.setWindowTitle(QStringLiteral("系统提示"));
        dialog.setCancelButton(nullptr);
        dialog.setMinimumDuration(0);
        dialog.show();
        // One pass of the event loop gets the window drawn before the long work starts; user input
        // stays queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    TReclaimProgress Progress()
    {
        // The callback holds a bare pointer to this object, so it must not be called after the
        // dialog is gone.
        return [this](int percent) {
            dialog.setValue(percent);
            dialog.repaint();
        };
    }

private:
    QProgressDialog dialog;
};

} // namespace

void ClearSetInUse(TClearLevel level)
{
    TReclaimDialog reclaim;
    switch (level) {
    case TClearLevel::Business: ClearBusinessData(reclaim.Progress()); break;
    case TClearLevel::Initial: ResetToInitialData(reclaim.Progress()); break;
    case TClearLevel::Everything:
        // This step takes no callback, so the bar only moves once the reclaiming begins.
        CreateAllTables();
        ReclaimFreeSpace(reclaim.Progress());
        break;
    }
}

void ReloginIfOperatorGone()
{
    // Name, code and role must all still match: an operator who kept the code but changed role
    // also logs in again.
    if (GetSqlValue(QStringLiteral("select a_sn from jxc_admin where a_name=? and a_sn=? and r_sn=?"),
                    {Comm::OperatorName, Comm::OperatorSn, Comm::OperatorRoleSn}).isEmpty())
        ForceRelogin();
}

bool BackupBeforeClearing()
{
    QString path;
    const QString failure = AutoBackup::BackupSet(F_DataModule->ADOConn.Path(), Comm::AccountSetName, AppPaths::Home(), &path);
    if (!failure.isEmpty()) {
        ShowMsg(BackupWidgets::BackupFailure(failure));
        return false;
    }
    ShowMsg(QStringLiteral("备份成功！备份文件保存在") + QDir::toNativeSeparators(path));
    return true;
}
