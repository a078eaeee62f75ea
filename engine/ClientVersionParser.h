#pragma once
#include "RunVerdict.h"

#include <QString>

// The version of the svn client as one number that orders versions correctly: major + minor / 1000
// + patch / 1000000, so 1.14.2 (1.014002) is above 1.9.7 (1.009007) and 1.3 is 1.003.
namespace ClientVersionParser {

double Number(int major, int minor, int patch = 0);

// The version that `svn --version --quiet` prints ("1.14.2"), also found after ", version " in the
// long help texts; 0 when the output holds none or the run failed.
double Parse(const QString& output, RunVerdict verdict);

}
