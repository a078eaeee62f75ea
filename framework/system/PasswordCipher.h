#pragma once
#include <QString>
#include <optional>

// Enciphers passwords for storing them in the settings file: authenticated encryption
// (XSalsa20-Poly1305 of libsodium) under a key derived from the computer's name and a random
// per-user secret. The secret lives in its own file, readable by its owner only, made when the
// first password is enciphered.
class PasswordCipher {
public:
    explicit PasswordCipher(QString secretFilePath);

    // Base64 of a random nonce followed by the ciphertext. Throws std::runtime_error when the
    // secret file cannot be made.
    QString Encrypt(const QString& password, const QString& computerName) const;

    // The password, or nothing when the text was not enciphered under this computer's name and
    // secret, or has been changed since.
    std::optional<QString> Decrypt(const QString& text, const QString& computerName) const;

private:
    std::optional<QByteArray> ReadSecret() const;
    QByteArray MakeSecret() const;

    QString m_SecretFilePath;
};
