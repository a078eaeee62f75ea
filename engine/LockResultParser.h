#pragma once
#include <QString>

// Texts for the user about the answers of `svn lock` and `svn unlock`. The item, the user and the
// file system are read with patterns anchored to svn's whole message line, so an apostrophe inside
// a name ("it's.txt", "o'brien") stays part of the name.
namespace LockResultParser {

// "'a.txt' locked by user 'bob'." becomes Localization::GetLockSuccess; an error answer becomes the
// text after its first "svn:" and the blank that follows, or Localization::GetLockError1 (already
// locked) or GetLockError2 (a newer version exists) when it says so; any other answer stays as it is.
QString TranslateLock(const QString& result);

// "'a.txt' unlocked." becomes Localization::ReleaseLockSuccess; any other answer stays as it is.
QString TranslateUnlock(const QString& result);

}
