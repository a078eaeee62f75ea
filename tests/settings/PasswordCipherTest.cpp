/*
 * Checks PasswordCipher: two encryptions of one password differ yet both decrypt, the secret file
 * appears only on encryption, and cut-short text gives no value.
 */
#include "framework/system/PasswordCipher.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PasswordCipher, EachEncipheringUsesAFreshNonceAndTheSecretIsMadeOnlyThen)
{
    QTemporaryDir folder(QString::fromLocal8Bit(qgetenv("HOME")) + QStringLiteral("/cipher-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString secretFile = folder.filePath(QStringLiteral("secret"));
    const PasswordCipher cipher(secretFile);
    const QString name = QStringLiteral("host");

    // Decrypting before any encryption gives no value and creates no secret file.
    EXPECT_FALSE(cipher.Decrypt(QStringLiteral("AAAA"), name).has_value());
    EXPECT_FALSE(QFileInfo::exists(secretFile));

    const QString first = cipher.Encrypt(QStringLiteral("pw"), name);
    const QString second = cipher.Encrypt(QStringLiteral("pw"), name);
    EXPECT_NE(first, second);
    EXPECT_EQ(cipher.Decrypt(first, name), QStringLiteral("pw"));
    EXPECT_EQ(cipher.Decrypt(second, name), QStringLiteral("pw"));
    // A second cipher on the same file decrypts, so the secret is kept in that file.
    EXPECT_EQ(PasswordCipher(secretFile).Decrypt(cipher.Encrypt(QString(), name), name), QString());
    EXPECT_FALSE(cipher.Decrypt(first.left(first.size() - 4), name).has_value());
}
