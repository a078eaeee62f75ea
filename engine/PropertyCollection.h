#pragma once
#include "SvnProperty.h"
#include "framework/containers/ObjectCollection.h"

#include <QString>

// The versioned properties of one path keyed by name in output order, or the query's error.
class PropertyCollection : public ObjectCollection<SvnProperty> {
public:
    bool HasError = false;
    QString ErrorMessage; // svn's error and warning lines (the whole output when it printed none)
};
