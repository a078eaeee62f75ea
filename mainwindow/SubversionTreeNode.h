#pragma once
#include "framework/files/FolderItem.h"
#include "framework/plugin/TreeViewNode.h"

#include <QString>
#include <memory>

class LocalRoot;

struct SubversionTreeNodeFields {
    FolderItem FileReference;        // the folder
    QString ShellPath;               // the folder's shell path, taken when the node is made
    std::shared_ptr<LocalRoot> Root; // the working copy; the same object for all its rows
};

// One folder row of the working-copy tree: the folder's name beside the folder picture, always
// with an expander; its children exist only while it is expanded.
class SubversionTreeNode : public TreeViewNodeSubclass<SubversionTreeNode, SubversionTreeNodeFields> {
public:
    static constexpr const char* kClassName = "SubversionTreeNode";

    // The folder picture of the rows, made once by the tree and shared by all its rows.
    static ObjectRef FolderPicture();
    static SubversionTreeNode Make(const QString& text, const FolderItem& item, std::shared_ptr<LocalRoot> root,
                                   const ObjectRef& folderPicture);

    FolderItem FileReference() const;
    QString ShellPath() const;
    std::shared_ptr<LocalRoot> Root() const;
};
