#pragma once
#include "IRepositoryListener.h"

#include <QString>

// Hands the output of `svn list --xml` to a listener.
namespace ListParser {

// Calls listener.OnAddItem once per entry in output order (name as listed, "/" added to a folder's
// name; revision and author of the entry's last change, empty when svn gives none) and returns
// true; the listed folder itself is no entry. An answer with an error, or that is no readable XML,
// makes no OnAddItem but one OnError with svn's messages (the whole output when it printed none)
// and returns false. An empty output lists nothing and returns true.
bool Parse(const QString& output, IRepositoryListener& listener);

}
