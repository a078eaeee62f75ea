#pragma once
#include "framework/files/FileFailure.h"

#include <QString>

// The user's detail line about a failed copy, move or deletion: the entry and the reason, in the
// words of the text table.
QString FileFailureText(const FileFailure& failure);
