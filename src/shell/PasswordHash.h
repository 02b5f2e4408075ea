#pragma once
#include <QString>

// Operator passwords are kept as Argon2id digests (libsodium's crypto_pwhash_str,
// interactive limits) of exactly the typed text, never as readable text. An
// empty password stays an empty text so that a fresh operator can still be
// recognised as having none.
namespace PasswordHash {

// The digest text of a typed password: "$argon2id$v=19$m=…,t=…,p=…$<salt>$<key>".
QString Make(const QString& typed);
// Whether a kept value accepts a typed password. Older forms (a PBKDF2 digest
// "pbkdf2-sha256$…", or readable text left by an older database) were made of
// the trimmed, sanitised text and still compare that way until replaced.
bool Matches(const QString& kept, const QString& typed);
// Whether a kept value is an older form to be replaced by an Argon2id digest.
bool NeedsUpgrade(const QString& kept);

} // namespace PasswordHash
