#include "SubversionTreeNode.h"

#include "app/images/Images.h"

#include <QImage>

namespace {
QImage FolderPicture()
{
    const Picture picture = Images::Folder();
    return picture ? picture->toImage() : QImage();
}
}

SubversionTreeNode SubversionTreeNode::Make(const QString& text, const FolderItem& item,
                                            std::shared_ptr<LocalRoot> root)
{
    static const QImage folder = FolderPicture();
    SubversionTreeNode node = New(text, folder, true);
    if (SubversionTreeNodeFields* fields = node.Data()) {
        fields->FileReference = item;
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
