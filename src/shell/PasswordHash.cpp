#include "PasswordHash.h"
#include "datalayer/Rights.h"
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace PasswordHash {
namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 20000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray Derive(const QString& storedForm, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, storedForm.toUtf8(), salt, iterations,
                                              kKeyBytes);
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString Make(const QString& storedForm)
{
    if (storedForm.isEmpty())
        return QString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return kScheme + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
        + QString::fromLatin1(Derive(storedForm, salt, kIterations).toBase64());
}

bool IsPlain(const QString& kept) { return !kept.isEmpty() && !kept.startsWith(kScheme + QLatin1Char('$')); }

bool Matches(const QString& kept, const QString& storedForm)
{
    if (kept.isEmpty() || IsPlain(kept))
        return kept == storedForm;
    const QStringList parts = kept.split(QLatin1Char('$'));
    bool ok = false;
    const int iterations = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    return SameBytes(Derive(storedForm, salt, iterations), key);
}

} // namespace PasswordHash

QString StoredPasswordForm(const QString& typed) { return SafeNameText(typed.trimmed()); }
