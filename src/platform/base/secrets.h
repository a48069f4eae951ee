#pragma once

#include <QString>

namespace quendral {

/// How wide a field must be to hold a password hash.
constexpr int passwordHashWidth = 128;

/// A salted Argon2id hash, for passwords and PINs that are only ever checked. No password stays no password.
QString hashPassword(const QString& password);
/// An empty hash matches only the empty password.
bool passwordMatches(const QString& hash, const QString& password);
bool isPasswordHash(const QString& text);

/// Loads and starts the library of all of these, which a start does on a worker so that the first of them need not
/// wait for it. Raises Error when that fails, as each of them then does again.
void prepareSecrets();

/// Encrypts secrets that must be read back, such as the password of a mail server. The key is a file of its own, so
/// that a database dump or a settings file alone gives nothing away.
class SecretBox {
public:
    /// The key file is made, readable for its owner and group only, when the first secret is protected.
    explicit SecretBox(QString keyPath) : m_keyPath(std::move(keyPath)) {}

    /// Printable text; an empty secret stays empty.
    QString protect(const QString& secret) const;
    /// Raises Error when the text was altered or the key is another. Text that was never protected comes back as it is.
    QString reveal(const QString& stored) const;
    static bool isProtected(const QString& text);

private:
    QByteArray key() const;

    QString m_keyPath;
};

/// An Ed25519 key pair. Keys and signatures are Base64 text.
struct SigningKeys {
    QByteArray secretKey;
    QByteArray publicKey;
};
SigningKeys newSigningKeys();

/// A detached signature. Raises Error when the key is none.
QByteArray signatureOf(const QByteArray& content, const QByteArray& secretKey);
bool signatureMatches(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey);

} // namespace quendral
