#pragma once
#include <QDateTime>
#include <QString>

// The main window's automatic backup of the account set in use, and the
// pruning of old backup files.
namespace AutoBackup {

// Set name + "yy_MM_dd_hh_mm_ss" + ".DAT".
QString BackupFileName(const QString& setName, const QDateTime& when);
// Copies the set in use into the saved backup folder, then prunes it; does
// nothing while no folder is saved.
void BackupDatabase();
// Deletes the ".DAT" files of a folder older than the saved number of days.
void DeleteBackupFiles(const QString& folder);

} // namespace AutoBackup
