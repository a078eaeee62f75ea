#pragma once
#include "engine/LockResult.h"

#include <QString>

// The user's text about svn's answer to a lock or an unlock: the localized message of its kind
// filled with its values; an error shows svn's messages, any other answer stays as svn gave it.
QString LockResultText(const LockResult& result);
