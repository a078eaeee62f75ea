/*
 * Enciphers a password with libsodium's secretbox under a key hashed from the computer's name and
 * a per-user secret kept in a file. Encrypt reads the secret, or makes and stores one on first
 * use. Decrypt only reads it, so text cannot be deciphered before something has been enciphered.
 * The output is Base64 of the nonce followed by the MAC and ciphertext, and Decrypt splits it in
 * the same order.
 */
#include "PasswordCipher.h"

#include "PrivateFile.h"

#include <QFile>
#include <array>
#include <sodium.h>
#include <stdexcept>

namespace {
void InitSodium()
{
    // sodium_init runs once per process. Any later call to InitSodium checks the stored result
    // again, so every new PasswordCipher throws after a failed initialisation.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The cryptography library cannot be initialised");
}

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Zeroes the key when it goes out of scope.
struct KeyHolder {
    Key bytes{};
    ~KeyHolder() { sodium_memzero(bytes.data(), bytes.size()); }
};

// crypto_generichash, keyed with the secret, hashes the UTF-8 computer name. The same secret under
// another computer name gives another key.
void DeriveKey(KeyHolder& key, const QByteArray& secret, const QString& computerName)
{
    const QByteArray name = computerName.toUtf8();
    crypto_generichash(key.bytes.data(), key.bytes.size(), reinterpret_cast<const unsigned char*>(name.constData()),
                       static_cast<unsigned long long>(name.size()),
                       reinterpret_cast<const unsigned char*>(secret.constData()), static_cast<size_t>(secret.size()));
}

// The secret is exactly as long as a generichash key, so ReadSecret rejects a file of any other
// length.
constexpr qsizetype SecretSize = crypto_generichash_KEYBYTES;
}

PasswordCipher::PasswordCipher(QString secretFilePath) : m_SecretFilePath(std::move(secretFilePath)) { InitSodium(); }

QString PasswordCipher::Encrypt(const QString& password, const QString& computerName) const
{
    const std::optional<QByteArray> stored = ReadSecret();
    const QByteArray secret = stored ? *stored : MakeSecret();
    KeyHolder key;
    DeriveKey(key, secret, computerName);

    const QByteArray message = password.toUtf8();
    // The layout is nonce, then MAC, then message. A 5-byte password gives 24 + 16 + 5 = 45 bytes,
    // which is 60 Base64 characters.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce, key.bytes.data());
    return QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> PasswordCipher::Decrypt(const QString& text, const QString& computerName) const
{
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& sealed = result.decoded;
    // Invalid Base64 and anything shorter than nonce plus MAC is refused. Empty text decodes to 0
    // bytes and lands here.
    if (!result || sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const std::optional<QByteArray> secret = ReadSecret();
    // A missing or malformed secret file gives nothing, since no key can be derived from it.
    if (!secret)
        return std::nullopt;
    KeyHolder key;
    DeriveKey(key, *secret, computerName);

    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    const auto* cipherText = nonce + crypto_secretbox_NONCEBYTES;
    const auto cipherSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    // The plaintext is the sealed size minus the nonce and the MAC. The check above keeps this at
    // 0 or more.
    QByteArray message(cipherSize - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // This fails when the key differs, because of another computer name or secret, or when any
    // byte was altered.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()), cipherText,
                                   static_cast<unsigned long long>(cipherSize), nonce, key.bytes.data()) != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}

std::optional<QByteArray> PasswordCipher::ReadSecret() const
{
    QFile file(m_SecretFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One extra byte is read so that a longer file is rejected rather than cut to size.
    QByteArray secret = file.read(SecretSize + 1);
    if (secret.size() != SecretSize)
        return std::nullopt;
    return secret;
}

QByteArray PasswordCipher::MakeSecret() const
{
    QByteArray secret(SecretSize, Qt::Uninitialized);
    randombytes_buf(secret.data(), static_cast<size_t>(secret.size()));
    // WritePrivateFile throws on failure, so a secret is never used unless it was stored.
    WritePrivateFile(m_SecretFilePath, secret);
    return secret;
}
