#pragma once
#include "LockResult.h"

#include <QString>

// Reads the answers of `svn lock` and `svn unlock`. The item, the user and the file system are
// read with patterns anchored to svn's whole message line, so an apostrophe inside a name
// ("it's.txt", "o'brien") stays part of the name.
namespace LockResultParser {

// "'a.txt' locked by user 'bob'." is Locked; an error answer is AlreadyLocked or NewerVersion when
// it says so, else Error; any other answer is Other.
LockResult ReadLock(const QString& result);

// "'a.txt' unlocked." is Unlocked; any other answer is Other.
LockResult ReadUnlock(const QString& result);

}
