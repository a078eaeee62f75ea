#pragma once
// A main window, active and in front, over a working copy of trunk that holds one item of every
// kind the menus tell apart:
//   a.txt      in conflict (a local change against an incoming one)
//   locked.txt versioned, its lock held by this working copy
//   new.txt    not under version control
//   build.o    ignored (svn's default ignore patterns)
//   sub/       a versioned folder
// The tree shows the working copy's top folder selected.
#include "tests/mainwindow-commands/CommandsFixture.h"

#include <QStringList>

class QMenu;

class MenusFixture : public CommandsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Brings the window to the front, selects the grid rows of the names and gives the grid the
    // focus.
    void SelectRows(const QStringList& names);
    // Brings the window to the front, selects the tree row of the folder and gives the tree the focus.
    void SelectTreeFolder(const QString& path);
    // The menu-bar items that the main window serves, in the menu bar's order.
    static const QStringList& ServedItems();
    // The menu-bar items that the main window serves and are enabled now, after an enabling pass.
    QStringList EnabledItems() const;

    // A menu's items as their tags, "-" for a separator.
    static QStringList TagsOf(const QMenu& menu);
    // Makes every pop-up record its tags into `shownTags` and answer the item tagged `choose`
    // (nothing for an empty tag, as when the pop-up is dismissed).
    void ChooseInPopUps(const QString& choose);
    // A contextual click on the grid's row of `name`, as the mouse makes it.
    void ContextClickGridRow(const QString& name);

    QStringList shownTags;
    QPoint shownAt;

private:
    void BringToFront();
};
