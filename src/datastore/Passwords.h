#pragma once
#include <QString>

// Passwords are kept only as libsodium crypto_pwhash_str hashes.
struct PasswordCost {
    unsigned long long opsLimit;
    size_t memLimit;
};
// The hashing cost; production uses libsodium's interactive limits, tests lower it.
PasswordCost& passwordCost();

QString hashPassword(const QString& password);
// False for a wrong password and for anything that is not a hash.
bool verifyPassword(const QString& hash, const QString& password);
