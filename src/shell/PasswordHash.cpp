/*
 * Makes password digests and checks typed passwords against every form a stored one may have. New
 * digests are Argon2id from libsodium; Matches picks the check by the stored text's prefix, and
 * text with neither prefix is compared as plain text. NeedsUpgrade tells a caller which stored
 * values are not yet in the new form.
 */
#include "PasswordHash.h"
#include "datalayer/rules/Rights.h"
#include <QByteArray>
#include <QCryptographicHash>
#include <QLatin1Char>
#include <QPasswordDigestor>
#include <QStringList>
#include <sodium.h>
#include <stdexcept>

namespace PasswordHash {
namespace {

const QString kArgonPrefix = QStringLiteral("$argon2id$");
const QString kPbkdf2Prefix = QStringLiteral("pbkdf2-sha256$");

void InitSodium()
{
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// How older releases kept a password: trimmed and sanitised as names are.
QString LegacyForm(const QString& typed) { return SafeNameText(typed.trimmed()); }

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

bool Pbkdf2Matches(const QString& kept, const QString& form)
{
    const QStringList parts = kept.split(QLatin1Char('$'));
    bool ok = false;
    // Expects prefix, iterations, salt and key, split at the dollar signs; any other shape matches
    // nothing.
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    return SameBytes(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, form.toUtf8(), salt, iterations,
                                                        key.size()),
                     key);
}

bool ArgonMatches(const QString& kept, const QString& typed)
{
    InitSodium();
    const QByteArray digest = kept.toLatin1();
    const QByteArray text = typed.toUtf8();
    // The stored string carries its own salt and cost limits, so older digests still verify if
    // Make's limits change.
    return crypto_pwhash_str_verify(digest.constData(), text.constData(), size_t(text.size())) == 0;
}

} // namespace

QString Make(const QString& typed)
{
    // An empty password is stored as empty text, which Matches accepts only for empty input.
    if (typed.isEmpty())
        return QString();
    InitSodium();
    const QByteArray text = typed.toUtf8();
    char digest[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(digest, text.constData(), size_t(text.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while making a password digest");
    return QString::fromLatin1(digest);
}

bool NeedsUpgrade(const QString& kept) { return !kept.isEmpty() && !kept.startsWith(kArgonPrefix); }

bool Matches(const QString& kept, const QString& typed)
{
    if (kept.isEmpty())
        return typed.isEmpty();
    if (kept.startsWith(kArgonPrefix))
        return ArgonMatches(kept, typed);
    // The text as typed is tried first, then its trimmed and sanitised form.
    if (kept.startsWith(kPbkdf2Prefix))
        return Pbkdf2Matches(kept, typed) || Pbkdf2Matches(kept, LegacyForm(typed));
    return kept == typed || kept == LegacyForm(typed);
}

} // namespace PasswordHash
