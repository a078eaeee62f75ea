#include "LockResultText.h"

#include "Localization.h"

// Chooses a localized template by the answer's kind and fills it with svn's values in order;
// errors and other answers show the first value unchanged.
QString LockResultText(const LockResult& result)
{
    const QStringList& v = result.values;
    // A value svn did not supply is filled as empty text, so a short list is never read past its
    // end and its placeholder is replaced with nothing.
    auto value = [&v](qsizetype index) { return index < v.size() ? v[index] : QString(); };
    switch (result.kind) {
    case LockResult::Kind::Locked:
        return Localization::Fill(Localization::GetLockSuccess(), value(0), value(1));
    case LockResult::Kind::AlreadyLocked:
        return Localization::Fill(Localization::GetLockError1(), value(0), value(1), value(2));
    case LockResult::Kind::NewerVersion:
        return Localization::Fill(Localization::GetLockError2(), value(0));
    case LockResult::Kind::Unlocked:
        return Localization::Fill(Localization::ReleaseLockSuccess(), value(0));
    case LockResult::Kind::Error:
    case LockResult::Kind::Other:
        break;
    }
    // Error, Other and any kind not listed answer the first value, or empty text when there is
    // none.
    return value(0);
}
