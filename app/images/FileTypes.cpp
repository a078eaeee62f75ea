/*
 * Define makes two new shared objects and stores them, so a second call replaces both pointers.
 */
#include "FileTypes.h"

namespace {
std::shared_ptr<FileType> MakeFileType(const QString& name, const QString& macType, const QString& macCreator)
{
    // Extensions stays empty for both types.
    auto type = std::make_shared<FileType>();
    type->Name = name;
    type->MacType = macType;
    type->MacCreator = macCreator;
    return type;
}
}

void FileTypes::Define()
{
    pText = MakeFileType(QStringLiteral("text"), QStringLiteral("TEXT"), QStringLiteral("R*ch"));
    pUntitledType = MakeFileType(QStringLiteral("????"), QStringLiteral("????"), QStringLiteral("????"));
}
