#pragma once
#include "framework/plugin/TreeViewNode.h"

#include <QString>

struct RepositoryNodeFields {
    // The entry's full URL, percent-decoded; a folder's ends with "/".
    QString Path;
};

// One entry of the repository browser's tree. A node has an expander exactly when it is a folder.
class RepositoryNode : public TreeViewNodeSubclass<RepositoryNode, RepositoryNodeFields> {
public:
    static constexpr const char* kClassName = "RepositoryNode";

    // The entry's URL; empty for a nil node.
    QString Path() const;
    void SetPath(const QString& path);
};
