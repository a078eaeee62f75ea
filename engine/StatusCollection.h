#pragma once
#include "StatusItem.h"
#include "framework/containers/ObjectCollection.h"

#include <QString>

// The items of one status query keyed by their full file names in output order, or its error.
class StatusCollection : public ObjectCollection<StatusItem> {
public:
    bool HasError = false;
    QString ErrorMessage; // the whole output of the failed query
};
