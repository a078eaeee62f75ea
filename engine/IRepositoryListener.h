#pragma once
#include <QString>

// Receives a repository listing entry by entry, or its failure.
class IRepositoryListener {
public:
    virtual ~IRepositoryListener() = default;
    // name: as listed, a folder's name ends in "/"; revision: of the entry's last change, as text.
    virtual void OnAddItem(const QString& name, const QString& revision, const QString& author) = 0;
    virtual void OnError(const QString& message) = 0;
};
