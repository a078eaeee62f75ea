#pragma once
#include "StatusItem.h"
#include "framework/containers/ObjectCollection.h"

#include <QString>

// The items of one status query keyed by their full file names in output order, or its error.
class StatusCollection : public ObjectCollection<StatusItem> {
public:
    bool HasError = false;
    QString ErrorMessage; // svn's messages of the failed query (the whole output when it printed none)
};
