// The repository browser's drag and drop: an entry dragged onto another folder of the tree opens
// the copy dialog with that folder as the destination. A drop never moves. While the pointer
// moves, targets on which a copy makes no sense are refused: none, the entry itself or a folder
// inside it, and the folder that holds it already.
#include "RepositoryNode.h"
#include "TreeViewExtensions.h"
#include "app/images/Images.h"
#include "framework/plugin/DragItem.h"
#include "framework/plugin/TreeView.h"
#include "frmRespositoryBrowser.h"

#include <QGuiApplication>

namespace {
// The private drag data of the tree: its type and a fixed marker that no drop reads.
const QString kDragType = QStringLiteral("Rova");
const QByteArray kDragMarker = QByteArrayLiteral("Test");
} // namespace

bool frmRespositoryBrowser::treeBrowser_MouseDown(int, int, bool) { return true; }

void frmRespositoryBrowser::treeBrowser_BeginDragNode(TreeViewNode, int, ObjectRef drag)
{
    DragItem* item = DragItem::From(drag.Get());
    if (!item)
        return;
    item->SetPrivateRawData(kDragType, kDragMarker);
    // The drag starts over the entry itself, where a drop is refused.
    item->SetDragCursor(Images::CannotDropCursor());
    item->Drag();
}

// The verdict shows on the drag itself: while a drag runs, Qt's drag pointers cover the tree's own.
void frmRespositoryBrowser::treeBrowser_DragOverNode(TreeViewNode node, int, ObjectRef obj)
{
    const TreeViewNode selected = treeBrowser->SelectedNode();
    if (!node || !selected) {
        treeBrowser->SetCancelEventAction(true);
    } else if (TreeViewExtensions::IsAncestor(*treeBrowser, selected, node)) {
        treeBrowser->SetCancelEventAction(true);
    } else if (treeBrowser->GetNodeParent(selected) == node) {
        treeBrowser->SetCancelEventAction(true);
    }
    m_AllowDrop = !treeBrowser->CancelEventAction();
    DragItem* item = DragItem::From(obj.Get());
    if (!item)
        return;
    if (!m_AllowDrop)
        item->SetDragCursor(Images::CannotDropCursor());
    else if (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier)
        item->SetDragCursor(Images::CopyCursor());
    else
        item->SetDragCursor(Images::PointerCursor());
}

void frmRespositoryBrowser::treeBrowser_DragExit(ObjectRef obj)
{
    if (DragItem* item = DragItem::From(obj.Get()))
        item->SetDragCursor(Images::PointerCursor());
}

void frmRespositoryBrowser::treeBrowser_DropObject(TreeViewNode dropOn, ObjectRef)
{
    if (!m_AllowDrop || !dropOn)
        return;
    Copy(RepositoryNode::From(treeBrowser->SelectedNode()).Path(), RepositoryNode::From(dropOn).Path());
}
