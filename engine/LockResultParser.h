#pragma once
#include "LockResult.h"
#include "RunVerdict.h"

#include <QString>

// Reads the answers of `svn lock` and `svn unlock`. The item, the user and the file system are
// read with patterns anchored to svn's whole message line, so an apostrophe inside a name
// ("it's.txt", "o'brien") stays part of the name.
namespace LockResultParser {

// The answer of a run that succeeded is Locked when it says "'a.txt' locked by user 'bob'.", else
// Other; the answer of a run that failed is AlreadyLocked or NewerVersion when it says so, else
// Error.
LockResult ReadLock(const QString& result, RunVerdict verdict);

// The answer of a run that succeeded is Unlocked when it says "'a.txt' unlocked."; any other
// answer is Other.
LockResult ReadUnlock(const QString& result, RunVerdict verdict);

}
