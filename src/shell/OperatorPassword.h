#pragma once
#include <QString>

// Whether a typed password is the current password of the operator with code
// operatorSn (the code, because a login name may have been changed since).
bool OperatorPasswordMatches(const QString& operatorSn, const QString& typed);
// Stores the digest of a typed password for the operator; empty stays empty.
void SetOperatorPassword(const QString& operatorSn, const QString& typed);
