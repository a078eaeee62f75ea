#pragma once
#include <QString>
#include <QStringList>

// What svn answered to a lock or an unlock, as a kind and the values that the user's text names.
// The application turns it into the localized text (app/localization/LockResultText.h).
struct LockResult {
    enum class Kind {
        // Values: the whole answer, shown as it is.
        Other,
        // Values: the item and the user, each in single quotes.
        Locked,
        // Values: the path, the user and the file system, each in single quotes.
        AlreadyLocked,
        // Values: the path in single quotes.
        NewerVersion,
        // Values: svn's messages without "svn:" and their codes, one per line.
        Error,
        // Values: the item in single quotes.
        Unlocked,
    };

    Kind kind = Kind::Other;
    QStringList values;

    bool operator==(const LockResult&) const = default;
};
