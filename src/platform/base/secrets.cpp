/*
 * Hashes passwords one way, encrypts secrets that must be read back, and signs content, all
 * through libsodium. The functions that call the library first go through startSodium(), so none
 * depends on prepareSecrets() having run. A SecretBox holds only the path of its key: protect()
 * makes the key file when there is none, and both protect() and reveal() read it afresh through
 * key(). Keys, signatures and sealed secrets travel as Base64 and are checked for size after
 * decoding, because the library reads fixed lengths from bare pointers.
 */
#include "platform/base/secrets.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/os/deferred.h"

#include <QTemporaryFile>

#include <sodium.h>
#include <unistd.h>

namespace quendral {
namespace {

QUENDRAL_DEFERRED(crypto_pwhash_str);
QUENDRAL_DEFERRED(crypto_pwhash_str_verify);
QUENDRAL_DEFERRED(crypto_secretbox_easy);
QUENDRAL_DEFERRED(crypto_secretbox_open_easy);
QUENDRAL_DEFERRED(crypto_sign_detached);
QUENDRAL_DEFERRED(crypto_sign_keypair);
QUENDRAL_DEFERRED(crypto_sign_verify_detached);
QUENDRAL_DEFERRED(randombytes_buf);
QUENDRAL_DEFERRED(sodium_init);

// The longest hash string, its closing zero included, must fit the field, or the build stops.
static_assert(passwordHashWidth >= crypto_pwhash_STRBYTES);
// Tells a sealed text from a plain one. With another mark, texts sealed earlier would come back
// from reveal() still sealed, as if they had never been protected.
constexpr QStringView protectedMark = u"$box$";

// A PIN is checked between two polls of a lane, so a hash may cost some tens of milliseconds and no more.
constexpr int hashPasses = 2;
// In bytes: 19 * 1,048,576 = 19,922,944. A hash string carries its own passes and memory, so
// hashes made with other numbers still verify.
constexpr size_t hashMemory = 19 * 1024 * 1024;

void startSodium()
{
    // A repeated call returns 1 and does nothing more; only a negative result is a failure.
    if (sodium_init() < 0)
        throw Error("De versleuteling kan niet gestart worden");
}

// data() detaches a shared array first, so what the library writes here reaches no other copy. The
// pointer holds until the array is resized.
unsigned char* raw(QByteArray& bytes)
{
    return reinterpret_cast<unsigned char*>(bytes.data());
}

const unsigned char* raw(const QByteArray& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

QByteArray randomBytes(qsizetype count)
{
    QByteArray bytes(count, 0);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

/// The key appears whole, and the first of two workstations that make one at once wins.
void createKey(const QString& path)
{
    // The draft gets a unique name next to the key, so both are on one file system, as a hard link
    // requires. Its own name goes when the draft is destroyed; the linked one stays.
    QTemporaryFile draft(path);
    const QByteArray key = randomBytes(crypto_secretbox_KEYBYTES);
    // The bytes must be on disk before the link gives them their final name, or a crash could
    // leave a damaged key there.
    if (!draft.open() || draft.write(key) != key.size() || !draft.flush() || ::fsync(draft.handle()) != 0)
        throw FileError(path, draft.errorString());
    draft.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    // link() never replaces an existing file. A workstation that comes second fails here, finds
    // the path taken and leaves the winner's key alone.
    if (::link(QFile::encodeName(draft.fileName()), QFile::encodeName(path)) != 0 && !QFile::exists(path))
        replaceFile(path, key); // A share without hard links.
}

} // namespace

void prepareSecrets()
{
    startSodium();
}

QString hashPassword(const QString& password)
{
    // Gives the empty hash that passwordMatches() accepts for an empty password only.
    if (password.isEmpty())
        return {};
    startSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.data(), bytes.size(), hashPasses, hashMemory) != 0)
        throw Error("Onvoldoende geheugen");
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& hash, const QString& password)
{
    if (hash.isEmpty())
        return password.isEmpty();
    startSodium();
    const QByteArray bytes = password.toUtf8();
    // The salt, passes and memory come from the hash itself. Trimming takes off blanks that a
    // fixed-width field may have added.
    return crypto_pwhash_str_verify(hash.trimmed().toLatin1().constData(), bytes.data(), bytes.size()) == 0;
}

bool isPasswordHash(const QString& text)
{
    return text.startsWith(crypto_pwhash_STRPREFIX);
}

QString SecretBox::protect(const QString& secret) const
{
    if (secret.isEmpty())
        return {};
    startSodium();
    if (!QFile::exists(m_keyPath))
        createKey(m_keyPath);
    // The key is read back from the file even when just made, since another workstation's may have
    // won. A new nonce each time makes equal secrets give different texts.
    QByteArray boxKey = key(), plain = secret.toUtf8(), nonce = randomBytes(crypto_secretbox_NONCEBYTES);
    // A secret of 5 bytes seals to 5 + 16 = 21. With the nonce's 24 that makes 45 bytes, or 60
    // Base64 characters after the mark.
    QByteArray sealed(plain.size() + crypto_secretbox_MACBYTES, 0);
    crypto_secretbox_easy(raw(sealed), raw(plain), plain.size(), raw(nonce), raw(boxKey));
    return protectedMark.toString() + QString::fromLatin1((nonce + sealed).toBase64());
}

QString SecretBox::reveal(const QString& stored) const
{
    if (!isProtected(stored))
        return stored;
    startSodium();
    // Holds the nonce and the sealed bytes together; the library reads only the first 24 as the
    // nonce.
    QByteArray boxKey = key(), nonce = QByteArray::fromBase64(stored.mid(protectedMark.size()).toLatin1());
    QByteArray sealed = nonce.mid(crypto_secretbox_NONCEBYTES), plain(sealed.size(), 0);
    // Text cut too short is refused before the library sees it. The size check also ensures that
    // chopped() below has its 16 spare bytes to take off.
    if (sealed.size() < crypto_secretbox_MACBYTES ||
        crypto_secretbox_open_easy(raw(plain), raw(sealed), sealed.size(), raw(nonce), raw(boxKey)) != 0)
        throw FileError(m_keyPath, "deze sleutel past niet op het bewaarde wachtwoord");
    return QString::fromUtf8(plain.chopped(crypto_secretbox_MACBYTES));
}

bool SecretBox::isProtected(const QString& text)
{
    return text.startsWith(protectedMark);
}

QByteArray SecretBox::key() const
{
    const QByteArray key = readFile(m_keyPath);
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw FileError(m_keyPath, "de sleutel is beschadigd");
    return key;
}

SigningKeys newSigningKeys()
{
    startSodium();
    QByteArray secretKey(crypto_sign_SECRETKEYBYTES, 0), publicKey(crypto_sign_PUBLICKEYBYTES, 0);
    crypto_sign_keypair(raw(publicKey), raw(secretKey));
    return {secretKey.toBase64(), publicKey.toBase64()};
}

QByteArray signatureOf(const QByteArray& content, const QByteArray& secretKey)
{
    startSodium();
    const QByteArray key = QByteArray::fromBase64(secretKey);
    if (key.size() != crypto_sign_SECRETKEYBYTES)
        throw Error("Dit is geen geheime sleutel");
    QByteArray signature(crypto_sign_BYTES, 0);
    crypto_sign_detached(raw(signature), nullptr, raw(content), content.size(), raw(key));
    return signature.toBase64();
}

bool signatureMatches(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey)
{
    startSodium();
    const QByteArray claimed = QByteArray::fromBase64(signature), key = QByteArray::fromBase64(publicKey);
    // The sizes are tested first, so a malformed signature or key gives false, not an error or a
    // read past its end.
    return claimed.size() == crypto_sign_BYTES && key.size() == crypto_sign_PUBLICKEYBYTES &&
           crypto_sign_verify_detached(raw(claimed), raw(content), content.size(), raw(key)) == 0;
}

} // namespace quendral
