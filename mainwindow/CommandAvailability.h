#pragma once
#include <QList>
#include <QString>

// Which of the main window's commands apply to one reading of the selection: the enabled states of
// the menu-bar items the window serves, and the items of the grid's and the tree's context menus.
// Everything follows from the one reading the window takes (frmMainMenus.cpp); nothing is kept
// from one use of the menus to the next.
class CommandAvailability {
public:
    // One reading of a list's selection, the grid's first selected row and the toolbar.
    struct Selection {
        // The list read: the active list for the menu bar, the grid for the grid's own menu.
        bool selected = false;
        int type = -1;         // ISubVersionListCtrlInterface::SelectionType
        bool isFolder = false; // the list's IsFolder, read only for a versioned selection
        // The selected item is on disk: false for a grid row of an item that svn alone reports (in
        // conflict, but gone from disk), which offers only the commands that work without it.
        bool onDisk = true;
        // The grid: whether it holds the focus and has a selected row; that row's item is a folder,
        // and the row carries this working copy's lock token.
        bool gridFocused = false;
        bool gridSelected = false;
        bool rowIsFolder = false;
        bool rowHasLockToken = false;
        // The current states of the toolbar items that some commands follow.
        bool updateEnabled = false;
        bool commitEnabled = false;
        bool newFolderEnabled = false;
        bool deleteEnabled = false;
    };

    struct ItemState {
        QString name;
        bool enabled;
        bool operator==(const ItemState&) const = default;
    };

    // A pop-up item: its caption and command tag (CommandTags). A separator has the caption "-" and
    // no tag.
    struct MenuEntry {
        QString caption;
        QString tag;
        bool IsSeparator() const { return tag.isEmpty(); }
    };

    // The menu-bar items the main window serves, in the order they are decided; later items may
    // follow the state an earlier one was given.
    static QList<ItemState> MenuStates(const Selection& active);
    // The grid's context menu for the grid's own selection; empty without a selected row.
    static QList<MenuEntry> GridMenu(const Selection& grid);
    // The tree's context menu (also behind the button bar's second button): only Add Working Copy
    // without a selected node; Collapse or Expand last, by the node's expansion.
    static QList<MenuEntry> TreeMenu(bool hasNode, bool expanded);
};
