#include "DataClearing.h"
#include "AutoBackup.h"
#include "BackupWidgets.h"
#include "ShellRelogin.h"
#include "datalayer/AppPaths.h"
#include "datalayer/Comm.h"
#include "datalayer/DataModule.h"
#include "datalayer/DataReset.h"
#include "datalayer/Prompt.h"
#include "datalayer/SqlFunctions.h"
#include <QDir>

void ClearSetInUse(TClearLevel level)
{
    switch (level) {
    case TClearLevel::Business: ClearBusinessData(); break;
    case TClearLevel::Initial: ResetToInitialData(); break;
    case TClearLevel::Everything: CreateAllTables(); break;
    }
}

void ReloginIfOperatorGone()
{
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
