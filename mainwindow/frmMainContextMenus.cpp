// The main window's pop-up menus: the grid's and the tree's context menus and the tree menu behind
// the button bar's second button. Each is built afresh at every opening with only the items that
// apply (CommandAvailability); a chosen item runs the command its tag names, and that command takes
// its target from the selection when it runs, not from the row the menu was built for.
#include "frmMain.h"

#include "app/CommandTags.h"
#include "app/MenuItemEx.h"
#include "framework/ui/ContextualMenu.h"
#include "mainwindow/ListContextBar.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"

#include <QMenu>
#include <QPointer>

namespace {

void AppendEntries(QMenu& base, const QList<CommandAvailability::MenuEntry>& entries)
{
    for (const CommandAvailability::MenuEntry& entry : entries) {
        if (entry.IsSeparator()) {
            auto* separator = new MenuItem(QString(), MenuItem::Kind::Plain, &base);
            separator->setSeparator(true);
            base.addAction(separator);
        } else {
            base.addAction(new MenuItemEx(entry.caption, entry.tag, &base));
        }
    }
}

QString TagOf(const QAction* item)
{
    const auto* tagged = dynamic_cast<const MenuItemEx*>(item);
    return tagged ? tagged->Tag() : QString();
}

} // namespace

void frmMain::HookContextMenus()
{
    grdList->ConstructContextualMenu = [this](QMenu& base, int, int) { return grdList_ConstructContextualMenu(base); };
    grdList->ContextualMenuAction = [this](QAction* item) {
        bool handled = false;
        RunOneCommand([this, item, &handled] { handled = grdList_ContextualMenuAction(item); });
        return handled;
    };
    lstLocalPaths->ConstructContextualMenu = [this](QMenu& base, int, int) {
        CreateTreeContextMenu(base, lstLocalPaths->SelectedNode());
        return true;
    };
    lstLocalPaths->ContextualMenuAction = [this](QAction* item) {
        RunOneCommand([this, item] { ProcessTreeContextMenuAction(item); });
        return false;
    };
    contextBar->ButtonDown = [this](ListContextBarButton& button, int index) { contextBar_ButtonDown(button, index); };
    contextBar->ButtonClick = [this](ListContextBarButton&, int index) {
        RunOneCommand([this, index] { contextBar_ButtonClick(index); });
    };
}

bool frmMain::grdList_ConstructContextualMenu(QMenu& base)
{
    AppendEntries(base, CommandAvailability::GridMenu(ReadSelection(*grdList)));
    return true;
}

bool frmMain::grdList_ContextualMenuAction(QAction* item)
{
    const QString tag = TagOf(item);
    if (tag == CommandTags::Ignore)
        Ignore();
    else if (tag == CommandTags::CompareWithRevision)
        CompareToRevision();
    else if (tag == CommandTags::GetLockFile)
        GetLock();
    else if (tag == CommandTags::ReleaseLockFile)
        ReleaseLock();
    else if (tag == CommandTags::EditConflict)
        EditConflict();
    else if (tag == CommandTags::ConflictChooseCopy)
        ChooseConflictFile();
    else if (tag == CommandTags::MarkResolved)
        MarkResolved();
    else
        ProcessCommand(tag);
    return false;
}

void frmMain::CreateTreeContextMenu(QMenu& base, const TreeViewNode& node)
{
    AppendEntries(base, CommandAvailability::TreeMenu(static_cast<bool>(node), node && node.Expanded()));
}

void frmMain::ProcessTreeContextMenuAction(QAction* item)
{
    const QString tag = TagOf(item);
    if (tag == CommandTags::AddWorkingCopy)
        AddWorkingCopy();
    else if (tag == CommandTags::EditWorkingCopy)
        EditWorkingCopy();
    else if (tag == CommandTags::RemoveWorkingCopy)
        RemoveWorkingCopy();
    else if (tag == CommandTags::Collapse)
        lstLocalPaths->SetExpanded(lstLocalPaths->SelectedIndex(), false);
    else if (tag == CommandTags::Expand)
        lstLocalPaths->SetExpanded(lstLocalPaths->SelectedIndex(), true);
    else
        ProcessCommand(tag);
}

void frmMain::ProcessCommand(const QString& tag)
{
    if (tag == CommandTags::Update)
        Update(-1, true);
    else if (tag == CommandTags::UpdateToRevision)
        UpdateToRevision();
    else if (tag == CommandTags::Commit)
        Commit();
    else if (tag == CommandTags::BrowseRepository)
        BrowseRepository();
    else if (tag == CommandTags::ShowFileInformation)
        ShowFileInformation();
    else if (tag == CommandTags::ShowInFinder)
        ShowInFinder();
    else if (tag == CommandTags::ShowLog)
        ShowLog();
}

// The second button pops the tree menu up on the press itself, its top-left corner at the button's
// left edge on the bar's top edge. The pop-up takes the release, so the button is let up when it
// closes, before the chosen command runs.
void frmMain::contextBar_ButtonDown(ListContextBarButton& button, int index)
{
    if (index != 1)
        return;
    QMenu root;
    CreateTreeContextMenu(root, lstLocalPaths->SelectedNode());
    QPointer<frmMain> alive(this);
    QAction* chosen = ContextualMenu::Run(root, contextBar->mapToGlobal(QPoint(button.StartOffset, 0)));
    if (!alive)
        return;
    button.IsDown = false;
    contextBar->SelectedButton = nullptr;
    contextBar->repaint();
    if (chosen)
        RunOneCommand([this, chosen] { ProcessTreeContextMenuAction(chosen); });
}

void frmMain::contextBar_ButtonClick(int index)
{
    if (index == 0)
        AddWorkingCopy();
}
