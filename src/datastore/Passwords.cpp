#include "datastore/Passwords.h"

#include "base/Errors.h"

#include <sodium.h>

namespace {
void ensureSodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw AppError(7, QStringLiteral("The password library could not start."));
}
}  // namespace

PasswordCost& passwordCost()
{
    static PasswordCost cost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
    return cost;
}

QString hashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), passwordCost().opsLimit,
                          passwordCost().memLimit) != 0)
        throw AppError(7, QStringLiteral("Out of memory"));
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& password)
{
    ensureSodium();
    const QByteArray h = hash.toLatin1();
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES) return false;
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}
