#pragma once
#include <QString>

// The program's home folder (the design's executable folder): --home DIR,
// else $JXC_HOME, else the user's data folder (~/.local/share/jxc). Paths use '/'.
namespace AppPaths {

inline const QString kDefaultDbName = QStringLiteral("jxc.db");
inline const QString kCatalogDbName = QStringLiteral("codeinfo.db");

void SetHome(const QString& dir);
QString Home();                           // ends with '/'
QString File(const QString& relative);    // Home() + relative
QString DataFile(const QString& name);    // Home() + "data/" + name
QString ShippedResources();               // the folder the program ships its resources in
// Copies the shipped resources into the home folder without overwriting what is there.
void PopulateHome();
// A file in a folder its group may write (a home clerks share) is the group's
// to write too: SQLite makes a new set, and its log and shared memory after
// it, writable by their owner alone, and a copy keeps its source's mode.
void LetTheFoldersGroupWrite(const QString& file);
// An account set's file name for a set code: "jxc_" + code + ".db".
QString AccountSetFileName(const QString& code);

} // namespace AppPaths
