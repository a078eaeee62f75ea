/*
 * Builds the folder rows of the working-copy tree and reads back the data each row carries. Make
 * creates the node and fills its fields with the folder item, the item's shell path and the
 * working copy. Each accessor returns an empty value when the node has no fields.
 */
#include "SubversionTreeNode.h"

#include "app/images/Images.h"
#include "framework/ui/HostGraphics.h"

ObjectRef SubversionTreeNode::FolderPicture()
{
    const Picture picture = Images::Folder();
    // When Images::Folder yields no picture, the result is an empty ObjectRef rather than a host
    // picture.
    return picture ? HostPicture::New(picture->toImage()) : ObjectRef();
}

SubversionTreeNode SubversionTreeNode::Make(const QString& text, const FolderItem& item,
                                            std::shared_ptr<LocalRoot> root, const ObjectRef& folderPicture)
{
    SubversionTreeNode node = New(text, folderPicture, true);
    if (SubversionTreeNodeFields* fields = node.Data()) {
        fields->FileReference = item;
        // The shell path is read once here. ShellPath then returns this stored copy, and the
        // tree's path lookups compare against it.
        fields->ShellPath = item.ShellPath();
        fields->Root = std::move(root);
    }
    return node;
}

FolderItem SubversionTreeNode::FileReference() const
{
    const SubversionTreeNodeFields* fields = Data();
    return fields ? fields->FileReference : FolderItem();
}

QString SubversionTreeNode::ShellPath() const
{
    const SubversionTreeNodeFields* fields = Data();
    return fields ? fields->ShellPath : QString();
}

std::shared_ptr<LocalRoot> SubversionTreeNode::Root() const
{
    const SubversionTreeNodeFields* fields = Data();
    return fields ? fields->Root : nullptr;
}
