#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

// Backups of account sets: the main window's automatic backup of the set in
// use, the backups the backup windows make, and the pruning of old backup files.
namespace AutoBackup {

// A typed folder with '/' separators and a '/' at its end.
QString BackupFolder(const QString& typed);
// Copies the database file source into folder under the backup name of
// setName and now (BackUpInto: a failed copy leaves nothing, and no file
// there is touched). Answers what went wrong, or empty when the backup
// stands; path receives the backup's full path.
QString BackupSet(const QString& source, const QString& setName, const QString& folder, QString* path = nullptr);
// Copies the set in use into the saved backup folder; does nothing while no
// folder is saved. Only after a sound backup are older backups pruned. A
// failure is logged, and shown to the operator once until a backup succeeds.
void BackupDatabase();
// Deletes the ".DAT" files of a folder older than the saved number of days,
// counted from today at 00:00.
void DeleteBackupFiles(const QString& folder);

// The clock of the stamps and the pruning (tests fix it); empty restores the real one.
void SetClock(std::function<QDateTime()> clock);

} // namespace AutoBackup
