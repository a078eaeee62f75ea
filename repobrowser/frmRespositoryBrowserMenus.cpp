// The repository browser's command wiring: buttons and toolbar items, the menu-bar items it
// serves (Show Log, Save As), and the tree's context menu with its dispatch by command tag.
#include "app/CommandTags.h"
#include "app/MainMenuBar.h"
#include "app/MenuHandlers.h"
#include "app/MenuItemEx.h"
#include "app/localization/Localization.h"
#include "framework/plugin/TreeView.h"
#include "frmRespositoryBrowser.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

// Qt's connect adds a new connection on each call, so calling this twice would run every command
// twice per click.
void frmRespositoryBrowser::ConnectCommands()
{
    connect(btnCopyTo, &QPushButton::clicked, this, &frmRespositoryBrowser::CopyTo);
    connect(btnMoveTo, &QPushButton::clicked, this, &frmRespositoryBrowser::MoveTo);
    connect(btnRevision, &QToolButton::clicked, this, &frmRespositoryBrowser::btnRevision_Action);
    connect(btnShowLogs, &QAction::triggered, this, &frmRespositoryBrowser::ShowLog);
    connect(btnNewFolder, &QAction::triggered, this, &frmRespositoryBrowser::NewFolder);
    connect(btnDelete, &QAction::triggered, this, &frmRespositoryBrowser::Delete);
    connect(btnTag, &QAction::triggered, this, &frmRespositoryBrowser::MakeTag);

    // The tree's callbacks forward to this class's handlers; the drag and drop ones are defined
    // with the drag code.
    treeBrowser->ConstructContextualMenu = [this](QMenu& base, int x, int y) {
        return treeBrowser_ConstructContextualMenu(base, x, y);
    };
    treeBrowser->ContextualMenuAction = [this](QAction* item) { return treeBrowser_ContextualMenuAction(item); };
    treeBrowser->MouseDown = [this](int x, int y, bool right) { return treeBrowser_MouseDown(x, y, right); };
    treeBrowser->BeginDragNode = [this](TreeViewNode node, int row, ObjectRef drag) {
        treeBrowser_BeginDragNode(node, row, drag);
    };
    treeBrowser->DragOverNode = [this](TreeViewNode node, int row, ObjectRef obj) {
        treeBrowser_DragOverNode(node, row, obj);
    };
    treeBrowser->DropObject = [this](TreeViewNode dropOn, ObjectRef obj) { treeBrowser_DropObject(dropOn, obj); };
    treeBrowser->DragExit = [this](ObjectRef obj) { treeBrowser_DragExit(obj); };
    // Entries of this tree may be dropped on its folders; nothing else may.
    treeBrowser->AcceptRawDataDrop(QStringLiteral("Rova"));

    // The menu bar is shown in this window before its handlers are bound to it.
    MainMenuBar().ShowIn(this);
    MenuHandlers& handlers = MenuHandlers::Of(this);
    // Both commands go on to the application object, which serves neither.
    handlers.Bind(QStringLiteral("FileShowLog"), [this] {
        ShowLog();
        return false;
    });
    handlers.Bind(QStringLiteral("FileSaveAs"), [this] {
        SaveAs();
        return false;
    });
    // The handlers call EnableMenuItems to refresh the two menu items this window serves.
    handlers.SetEnableMenuItems([this] { EnableMenuItems(); });
}

void frmRespositoryBrowser::EnableMenuItems()
{
    if (MenuItem* item = MainMenuBar().Item(QStringLiteral("FileShowLog")))
        item->setEnabled(btnShowLogs->isEnabled());
    if (MenuItem* item = MainMenuBar().Item(QStringLiteral("FileSaveAs")))
        item->setEnabled(treeBrowser->SelectedIndex() >= 0 && !FolderIsSelected);
}

// With no selection nothing is added and true is still returned. The items come in this order: new
// folder, move, copy, tag, save as, delete, a separator, show log, and then expand or collapse for
// folders.
bool frmRespositoryBrowser::treeBrowser_ConstructContextualMenu(QMenu& base, int, int)
{
    const TreeViewNode node = treeBrowser->SelectedNode();
    if (!node)
        return true;
    // A node counts as a folder when it has an expander.
    const bool folder = node.HasExpander();
    const bool canDelete = btnDelete->isEnabled();
    // Copy and move also need their buttons to be visible within this window, whereas delete needs
    // only its button enabled.
    const bool canCopy = btnCopyTo->isVisibleTo(this) && btnCopyTo->isEnabled();
    const bool canMove = btnMoveTo->isVisibleTo(this) && btnMoveTo->isEnabled();
    // Each item is parented to the menu, so Qt deletes it along with the menu.
    auto add = [&base](const QString& caption, QLatin1String tag) {
        base.addAction(new MenuItemEx(caption, tag, &base));
    };
    if (folder && btnNewFolder->isEnabled())
        add(Localization::NewFolder(), CommandTags::NewFolder);
    if (canMove)
        add(Localization::MoveTo(), CommandTags::MoveTo);
    if (canCopy)
        add(Localization::CopyTo(), CommandTags::CopyTo);
    if (folder && btnTag->isEnabled())
        add(Localization::Tag(), CommandTags::Tag);
    if (!folder)
        add(Localization::SaveAs(), CommandTags::SaveAs);
    if (canDelete)
        add(Localization::Delete(), CommandTags::Delete);
    base.addSeparator();
    add(Localization::ShowLog(), CommandTags::ShowLog);
    if (folder) {
        if (canCopy || btnNewFolder->isEnabled() || canDelete)
            base.addSeparator();
        // The current expansion state decides whether the last item offered is Collapse or Expand.
        if (node.Expanded())
            add(Localization::Collapse(), CommandTags::Collapse);
        else
            add(Localization::Expand(), CommandTags::Expand);
    }
    return true;
}

bool frmRespositoryBrowser::treeBrowser_ContextualMenuAction(QAction* item)
{
    // Actions that are not MenuItemEx items carry no tag and are ignored.
    const auto* chosen = dynamic_cast<MenuItemEx*>(item);
    if (!chosen)
        return false;
    const QString tag = chosen->Tag();
    if (tag == CommandTags::Expand) {
        // The selection is checked again because expanding or collapsing needs a selected row.
        if (treeBrowser->SelectedIndex() >= 0)
            treeBrowser->SelectedNode().SetExpanded(true, true);
    } else if (tag == CommandTags::Collapse) {
        if (treeBrowser->SelectedIndex() >= 0)
            treeBrowser->SelectedNode().SetExpanded(false, true);
    } else if (tag == CommandTags::NewFolder) {
        NewFolder();
    } else if (tag == CommandTags::CopyTo) {
        CopyTo();
    } else if (tag == CommandTags::Delete) {
        Delete();
    } else if (tag == CommandTags::ShowLog) {
        ShowLog();
    } else if (tag == CommandTags::MoveTo) {
        MoveTo();
    } else if (tag == CommandTags::SaveAs) {
        SaveAs();
    } else if (tag == CommandTags::Tag) {
        MakeTag();
    }
    // The result is false whether or not a tag matched.
    return false;
}
