#pragma once
#include <QString>
#include <QStringList>
#include <memory>

// A file type as the file dialogs and drops name it. Linux files carry no type or creator codes,
// so the Mac codes are kept as plain text and match nothing.
struct FileType {
    QString Name;
    QString MacType;
    QString MacCreator;
    QStringList Extensions;
};

// The project's two file types; callers name a type by its name ("????").
namespace FileTypes {
inline std::shared_ptr<FileType> pText;         // "text": defined with the set
inline std::shared_ptr<FileType> pUntitledType; // "????": any file

// Creates both types; the start-up calls it before any window exists.
void Define();
}
