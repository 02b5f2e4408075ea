#pragma once
#include <QDateTime>
#include <QString>

// Backups of account sets: their file names, and their copies into a folder
// that other programs may be backing up into at the same moment.

// The set's name, then what the backup is for (the period close's
// "(数据结算)"), the stamp "yy_MM_dd_hh_mm_ss" and ".DAT". A set's name is
// typed: what cannot stand in one file name becomes a full-width form, so
// the name is one file's in the folder, never a path: "/" becomes "／", a NUL
// "＿", and dots that begin it (a name of dots alone, or one that would hide
// the file) become "．". Any other name stands as typed.
QString BackupFileName(const QString& setName, const QDateTime& when, const QString& purpose = QString());

// Copies the database file source into folder as fileName, never over a file
// there (CopyDatabaseVerified). An equal copy found at that name (the same
// books backed up meanwhile by another program, in the same second) stands
// for this one, and the log of operations says so. Answers what went wrong,
// or empty; path receives the full path of the backup that stands.
QString BackUpInto(const QString& source, const QString& folder, const QString& fileName, QString* path = nullptr);
