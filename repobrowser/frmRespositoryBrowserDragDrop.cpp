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
    item->Drag();
}

void frmRespositoryBrowser::treeBrowser_DragOverNode(TreeViewNode node, int, ObjectRef)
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
    if (!m_AllowDrop)
        treeBrowser->setCursor(Images::CannotDropCursor());
    else if (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier)
        treeBrowser->setCursor(Images::CopyCursor());
    else
        treeBrowser->setCursor(Qt::ArrowCursor);
}

void frmRespositoryBrowser::treeBrowser_DragExit(ObjectRef) { treeBrowser->setCursor(Qt::ArrowCursor); }

void frmRespositoryBrowser::treeBrowser_DropObject(TreeViewNode dropOn, ObjectRef)
{
    treeBrowser->setCursor(Qt::ArrowCursor);
    if (!m_AllowDrop || !dropOn)
        return;
    Copy(RepositoryNode::From(treeBrowser->SelectedNode()).Path(), RepositoryNode::From(dropOn).Path());
}
