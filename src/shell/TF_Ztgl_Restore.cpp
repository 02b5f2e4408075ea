/*
 * Reuses the backup dialog to copy the other way, from a chosen file into the database of the
 * selected set. The order of steps stays that of TF_Ztgl_BackUp::Validate.
 */
#include "TF_Ztgl_Restore.h"
#include "BackupWidgets.h"
#include "datalayer/tools/DbCopy.h"
#include "datalayer/sql/Prompt.h"
#include <QLabel>
#include <QLineEdit>

TF_Ztgl_Restore::TF_Ztgl_Restore(QWidget* parent) : TF_Ztgl_BackUp(parent)
{
    setObjectName(QStringLiteral("TF_Ztgl_Restore"));
    setWindowTitle(QStringLiteral("从备份文件恢复帐套数据"));
}

void TF_Ztgl_Restore::Browse() { BackupWidgets::PickFile(this, tPath); }

bool TF_Ztgl_Restore::Confirmed(const QString& path)
{
    // The file is checked before the question, so the operator is not asked to confirm a file that
    // is refused anyway.
    if (const QString refusal = CheckRestoreCandidate(path); !refusal.isEmpty())
        return Refuse(tPath, BackupWidgets::RestoreFailure(refusal));
    return AskYesNo(QStringLiteral("恢复后，帐套“") + SelectedSet("zt_name")
                    + QStringLiteral("”的数据将被备份文件中的数据替换，\r\n\r\n确定要恢复吗？"));
}

QString TF_Ztgl_Restore::Run(const QString& path)
{
    const QString failure = RestoreDatabaseFile(path, SelectedSet("zt_dbname"));
    return failure.isEmpty() ? QString() : BackupWidgets::RestoreFailure(failure);
}
