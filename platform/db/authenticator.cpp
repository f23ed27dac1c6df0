/*
 * Checks and stores user passwords as salted PBKDF2 hashes, with SQL run on the caller's
 * connection. Checking reads the stored salt, count and hash, derives a hash from the given
 * password and compares the two texts; storing derives with a fresh salt and replaces the user's
 * row. Both go through the same derivation and trim and upper-case the name before binding it, so
 * they meet on the same row and text form.
 */
#include "platform/db/authenticator.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "platform/db/connection.h"

namespace db {

QString Authenticator::hash(const QString& password, const QString& saltHex, int iterations) {
    const QByteArray pw = password.toUtf8();
    const QByteArray salt = QByteArray::fromHex(saltHex.toLatin1());
    // 32 bytes become 64 hexadecimal characters, the length of the filler hash in check().
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), int(sizeof out), out) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(out), int(sizeof out)).toHex());
}

bool Authenticator::check(Connection& conn, const QString& user, const QString& password, int& userId) {
    // Cleared first, so a refused login leaves 0 rather than the caller's earlier value.
    userId = 0;
    const QString nome = user.trimmed().toUpper();
    const ResultSet rs = conn.select(
        "SELECT U.USER_ID, S.SALT, S.ITERACOES, S.HASH FROM ALL_USERS U, KORVA.USUARIO_SENHA S "
        "WHERE U.USERNAME = :U AND S.USERNAME = U.USERNAME",
        {{"U", nome}});
    // A hash is computed in every case, so an unknown user takes as long as a wrong password.
    const bool existe = !rs.rows.isEmpty();
    const QString salt =
        existe ? rs.rows[0].value(1).toString() : QString("00000000000000000000000000000000");
    const int iteracoes = existe ? rs.rows[0].value(2).toInt() : kIteracoes;
    const QByteArray calculado = hash(password, salt, iteracoes > 0 ? iteracoes : kIteracoes).toLatin1();
    const QByteArray guardado =
        existe ? rs.rows[0].value(3).toString().toLower().toLatin1() : QByteArray(64, '0');
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides.
    const bool igual =
        calculado.size() == guardado.size() &&
        CRYPTO_memcmp(calculado.constData(), guardado.constData(), size_t(calculado.size())) == 0;
    if (!existe || !igual || password.isEmpty()) return false;
    userId = rs.rows[0].value(0).toInt();
    return true;
}

void Authenticator::setPassword(Connection& conn, const QString& user, const QString& password) {
    const QString nome = user.trimmed().toUpper();
    if (password.isEmpty()) throw std::runtime_error("A senha não pode ser vazia.");
    if (conn.scalar("SELECT COUNT(*) FROM ALL_USERS WHERE USERNAME = :U", {{"U", nome}}).toInt() == 0)
        throw std::runtime_error(QString("Usuário %1 não existe.").arg(nome).toStdString());
    unsigned char salt[16];
    if (RAND_bytes(salt, int(sizeof salt)) != 1) throw std::runtime_error("No random bytes for the salt");
    const QString saltHex =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(salt), int(sizeof salt)).toHex());
    // The old row is still untouched here, so a failure while drawing the salt or hashing keeps
    // the previous password.
    const QString h = hash(password, saltHex, kIteracoes);
    conn.execute("DELETE FROM KORVA.USUARIO_SENHA WHERE USERNAME = :U", {{"U", nome}});
    // The iteration count is stored with each hash, so rows stay checkable if kIteracoes changes.
    conn.execute("INSERT INTO KORVA.USUARIO_SENHA (USERNAME, SALT, ITERACOES, HASH) VALUES (:U, :S, :I, :H)",
                 {{"U", nome}, {"S", saltHex}, {"I", kIteracoes}, {"H", h}});
}

}  // namespace db
