#pragma once
#include <QString>

// The program's home folder (the design's executable folder): --home DIR,
// else $JXC_HOME, else the user's data folder (~/.local/share/jxc). Paths use '/'.
namespace AppPaths {

inline const QString kDefaultDbName = QStringLiteral("jxc.db");
inline const QString kCatalogDbName = QStringLiteral("codeinfo.db");

void SetHome(const QString& dir);
QString Home();                           // ends with '/'
QString ChosenHome();                     // Home() once chosen, without choosing it; empty before
QString File(const QString& relative);    // Home() + relative
QString DataFile(const QString& name);    // Home() + "data/" + name
QString ShippedResources();               // the folder the program ships its resources in
// Copies the shipped resources into the home folder without overwriting what
// is there (a link another user left there included).
void PopulateHome();
// An account set's file name for a set code: "jxc_" + code + ".db".
QString AccountSetFileName(const QString& code);

} // namespace AppPaths
