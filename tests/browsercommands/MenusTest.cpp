// The browser's context menu in each state, its dispatch, and the two menu-bar items it serves.
#include "BrowserCommandFixture.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/MenuHandlers.h"
#include "dialogs/frmNewFolder.h"
#include "tests/support/Waiting.h"

#include <QMenu>
#include <QPushButton>

namespace {

// Adds two readers of the browser's state to the shared fixture: the context menu as one caption
// string, and the enabled state of a menu-bar item.
class Menus : public BrowserCommandFixture {
public:
    // The context menu's captions in order, "-" for a separator.
    static QString MenuOf(frmRespositoryBrowser& browser)
    {
        QMenu menu;
        // Each call fills a fresh menu at a point inside the tree. The tree must report success
        // even when it adds no item, and the no-selection case below depends on that.
        EXPECT_TRUE(browser.Tree().ConstructContextualMenu(menu, 3, 4));
        QStringList captions;
        for (QAction* item : menu.actions())
            captions << (item->isSeparator() ? "-" : item->text());
        return captions.join(',');
    }
    static bool Enabled(frmRespositoryBrowser& browser, const char* item)
    {
        // Enabling is recomputed for the current selection before the menu-bar item is read, so
        // each answer follows the latest Select.
        MenuHandlers::Find(&browser)->EnableMenuItems();
        return MainMenuBar().Item(item)->isEnabled();
    }
};

// These are the full menus for a file and a folder in the head browser. The other cases are
// derived from them with replace and remove, so their order fixes those cases too.
const QString kFile = "Move To...,Copy To...,Save As...,Delete...,-,Show Log...";
const QString kFolder = "New Folder...,Move To...,Copy To...,Tag...,Delete...,-,Show Log...,-,Expand";

} // namespace

TEST_F(Menus, ContextMenuFollowsTheState)
{
    auto head = OpenBrowser();
    Select(*head, "Alpha/trunk/a.txt");
    EXPECT_EQ(MenuOf(*head), kFile);
    Select(*head, "Beta/");
    EXPECT_EQ(MenuOf(*head), kFolder);
    Select(*head, "Alpha/");
    EXPECT_EQ(MenuOf(*head), QString(kFolder).replace("Expand", "Collapse"));
    // The setting belongs to the whole application, so it is switched back right after the check
    // and later cases see the default.
    App().SettingsManager->SetDisableSmartTags(true);
    Select(*head, "Beta/");
    EXPECT_EQ(MenuOf(*head), QString(kFolder).remove("Tag...,"));
    App().SettingsManager->SetDisableSmartTags(false);
    head->Tree().SetSelectedIndex(-1);
    EXPECT_EQ(MenuOf(*head), "");

    // Opened with 2, the browser offers neither New Folder nor Delete, in the folder menu or the
    // file menu.
    auto older = OpenBrowser(2);
    Select(*older, "Beta/");
    EXPECT_EQ(MenuOf(*older), "Move To...,Copy To...,Tag...,-,Show Log...,-,Expand");
    Select(*older, "Alpha/trunk/a.txt");
    EXPECT_EQ(MenuOf(*older), "Move To...,Copy To...,Save As...,-,Show Log...");

    StringArray steps;
    steps.Append("Alpha");
    // This picker is rooted at the working copy and opened at Alpha. For folders it keeps only New
    // Folder, Tag, Show Log and Expand; for files, only Save As and Show Log.
    auto root = std::make_shared<LocalRoot>(FolderItem(svn->WorkingCopy()), QString(), QString());
    root->RootIsSameAsWorkingCopy = true;
    frmRespositoryBrowser picker(parent.get(), -1, root, steps, Url() + "/Alpha/");
    picker.show();
    // The start folder is selected only after showing, so the test waits for it before making its
    // own selection.
    Waiting::Until([&] { return Selected(picker).Path() == Url() + "/Alpha/"; });
    Select(picker, "Beta/");
    EXPECT_EQ(MenuOf(picker), "New Folder...,Tag...,-,Show Log...,-,Expand");
    Select(picker, "Alpha/trunk/a.txt");
    EXPECT_EQ(MenuOf(picker), "Save As...,-,Show Log...");
}

TEST_F(Menus, ContextMenuItemsRunTheirCommands)
{
    auto browser = OpenBrowser();
    Select(*browser, "Beta/");
    ChooseFromContextMenu(*browser, "Expand");
    EXPECT_TRUE(browser->Tree().SelectedNode().Expanded());
    ChooseFromContextMenu(*browser, "Collapse");
    EXPECT_FALSE(browser->Tree().SelectedNode().Expanded());
    // The dialog is cancelled as soon as it shows. seen counts it, and an unchanged head revision
    // of 3 shows that nothing was committed.
    WhenShown<frmNewFolder>([](frmNewFolder& dialog) { dialog.findChild<QPushButton*>("btnCancel")->click(); });
    ChooseFromContextMenu(*browser, "New Folder...");
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(Head(), 3);
}

TEST_F(Menus, ShowLogFollowsItsButtonAndSaveAsWantsNoFolder)
{
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/trunk/a.txt");
    EXPECT_TRUE(Enabled(*browser, "FileShowLog"));
    EXPECT_TRUE(Enabled(*browser, "FileSaveAs"));
    Select(*browser, "Alpha/");
    EXPECT_TRUE(Enabled(*browser, "FileShowLog"));
    // Save As needs a file: a folder selection disables it, while Show Log stays on.
    EXPECT_FALSE(Enabled(*browser, "FileSaveAs"));
    browser->Tree().SetSelectedIndex(-1);
    EXPECT_FALSE(Enabled(*browser, "FileShowLog"));
    EXPECT_FALSE(Enabled(*browser, "FileSaveAs")); // nothing to save
}
