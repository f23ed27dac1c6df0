#pragma once
// Confirms a database user's password without opening a session for it: each user's password is kept as a
// salted PBKDF2-HMAC-SHA256 hash in KORVA.USUARIO_SENHA, beside ALL_USERS. An unknown user, a user without
// a hash and a wrong password fail alike; the password is never logged or stored in the clear.
#include <QString>

namespace db {

class Connection;

class Authenticator {
  public:
    // Iterations used for new hashes.
    static constexpr int kIteracoes = 120000;

    // True when `password` is the user's; `userId` then holds the user's USER_ID in ALL_USERS.
    static bool check(Connection& conn, const QString& user, const QString& password, int& userId);
    // Stores a new salted hash for an existing user of ALL_USERS (raises for an unknown user or an empty
    // password).
    static void setPassword(Connection& conn, const QString& user, const QString& password);
    // The hash as stored (lower-case hexadecimal) of a password with a salt given in hexadecimal.
    static QString hash(const QString& password, const QString& saltHex, int iterations);
};

}  // namespace db
