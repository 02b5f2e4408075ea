#pragma once
#include <QString>

// Operator passwords are kept as salted PBKDF2-SHA256 digests of their stored
// form, never as readable text. An empty password stays an empty text so that
// a fresh operator can still be recognised as having none.
namespace PasswordHash {

// The digest text of a stored form: "pbkdf2-sha256$<iterations>$<salt>$<key>".
QString Make(const QString& storedForm);
// Whether a kept value (a digest, an empty text, or a plain text left by an
// older database) accepts the stored form of a typed password.
bool Matches(const QString& kept, const QString& storedForm);
// Whether a kept value is still readable text that should be replaced by a digest.
bool IsPlain(const QString& kept);

} // namespace PasswordHash

// The stored form of a typed password: sanitised as names are, without
// surrounding blanks. It is what the digest is made of.
QString StoredPasswordForm(const QString& typed);
