#pragma once
#include "PropertyCollection.h"
#include "RunVerdict.h"

#include <QString>
#include <memory>

// Turns the output of `svn proplist --verbose --xml` into a PropertyCollection.
namespace PropertyListParser {

// Every property of the answer with its whole value: line ends inside a value become CR (one per
// line end), a base64-encoded (binary) value is decoded. An answer with an error, or that is no
// readable XML, gives an empty collection with HasError set; svn's messages are never properties,
// and a value is a value whatever its lines begin with. The empty output of a run that succeeded
// gives an empty collection.
std::shared_ptr<PropertyCollection> Parse(const QString& output, RunVerdict verdict);

}
