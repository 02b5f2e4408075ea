#pragma once
#include <QString>
#include <QStringList>

// Hidden files a clerk keeps beside the books or the backups, of every
// shape a sweep of the program's temporaries could take them for: hand
// copies of a set or the catalogue and a journal of one, copies of a backup,
// and a name an earlier build gave its copies.
QStringList ClerksHiddenFiles();
// Each written in the folder, dated days back, as a clerk left it long ago.
void MakeClerksHiddenFiles(const QString& folder);
// Those no longer in the folder as they were made; empty when all stand.
QStringList ClerksHiddenFilesGone(const QString& folder);
