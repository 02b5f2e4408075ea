#pragma once
#include <QDateTime>
#include <QString>
#include <functional>

// The main window's automatic backup of the account set in use, and the
// pruning of old backup files.
namespace AutoBackup {

// Set name + "yy_MM_dd_hh_mm_ss" + ".DAT".
QString BackupFileName(const QString& setName, const QDateTime& when);
// Copies the set in use into the saved backup folder; does nothing while no
// folder is saved. A backup counts as made only when the copy opens as a sound
// database; only then are older backups pruned. A failure is logged, its
// broken copy removed, and shown to the operator once until a backup succeeds.
void BackupDatabase();
// Deletes the ".DAT" files of a folder older than the saved number of days.
void DeleteBackupFiles(const QString& folder);

// Writes a consistent copy of the set in use to a file; throws on failure.
using TCopier = std::function<void(const QString& target)>;
// Replaces the copy (tests inject a full disk); an empty function restores the real one.
void SetCopier(TCopier copier);

} // namespace AutoBackup
