#pragma once
#include <QString>

// The account sets of the catalogue (jxc_xtzt, on ADOConnZT, which the caller
// has opened). Names and notes are stored through SafeSqlText.
namespace AccountSets {

inline const QString kBuiltInSn = QStringLiteral("100001");

// A new set: the next code, its file data/jxc_<code>.db made from the schema
// with its seed rows (operator admin, empty password), then its catalogue row,
// neither default nor disabled. The file comes first and is removed again when
// the row cannot be written, so no row ever points at a missing file. Returns the code.
QString Create(const QString& name, const QString& note);
// Renames a set and sets its note; ticking makeDefault makes it the only default.
void Modify(qint64 id, const QString& name, const QString& note, bool makeDefault);
// When no set is default, the built-in set becomes default again.
void EnsureDefault();
// Why a set may not be deleted ("" when it may): the default set, the built-in
// set and the set in use are refused.
QString DeleteRefusal(const QString& sn, bool isDefault, const QString& dbName);
// Deletes the catalogue row, then the set's file (with its -wal and -shm).
void Delete(qint64 id, const QString& dbName);

} // namespace AccountSets
