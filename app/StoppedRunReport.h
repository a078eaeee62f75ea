#pragma once
#include "engine/RunVerdict.h"

#include <QString>

// Tells the user that a run was stopped and that the working copy `folder` was cleaned up after
// it, or could not be (the cleanup's `verdict` is Failed; svn's `output` of the cleanup says why),
// so that Subversion can work on it again. Says nothing while the application quits.
void ReportStoppedRunCleanup(const QString& folder, const QString& output, RunVerdict verdict);
