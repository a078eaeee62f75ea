// The copy and move dialog: the rename box for folders and files, the results, the destination
// chosen in a real destination picker, and a screenshot.
#include "BrowserCommandFixture.h"

#include "app/App.h"
#include "engine/SubVersionShell.h"
#include "repobrowser/EditFieldEx.h"
#include "repobrowser/frmCopyTo.h"
#include "tests/support/BrowserNavigationProbe.h"
#include "tests/support/Screenshot.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Builds dialogs directly, without a browser. They get a shell on the program's log and settings
// and, unless a test replaces it, a root with an empty folder and no credentials.
class CopyDialog : public BrowserCommandFixture {
public:
    std::unique_ptr<frmCopyTo> Make(const QString& from, const QString& to = QString(), int revision = -1,
                                    bool moving = false)
    {
        return std::make_unique<frmCopyTo>(parent.get(), from, to, revision, shell, root, moving);
    }
    static EditFieldEx* Field(frmCopyTo& dialog, const char* name) { return dialog.findChild<EditFieldEx*>(name); }
    static QCheckBox* Rename(frmCopyTo& dialog) { return dialog.findChild<QCheckBox*>("chkRenameTo"); }
    static QPushButton* Ok(frmCopyTo& dialog) { return dialog.findChild<QPushButton*>("btnOk"); }

    SubVersionShell shell{App().Log, *App().SettingsManager};
    std::shared_ptr<LocalRoot> root = std::make_shared<LocalRoot>(FolderItem(), QString(), QString());
};

} // namespace

TEST_F(CopyDialog, AFileTakesNoNewName)
{
    // A file source: its name can't be changed, although the rename box shows it, and revision -1
    // shows as "Head".
    auto dialog = Make("svn://h/r/trunk/main.c");
    EXPECT_EQ(dialog->windowTitle(), "Copy...");
    EXPECT_FALSE(Rename(*dialog)->isEnabled());
    EXPECT_FALSE(Field(*dialog, "tbRename")->isEnabled());
    EXPECT_EQ(Field(*dialog, "tbRename")->Text(), "main.c");
    EXPECT_EQ(dialog->findChild<QLabel*>("lblRevision")->text(), "Revision: Head");
    Ok(*dialog)->setEnabled(true);
    Ok(*dialog)->click();
    EXPECT_TRUE(dialog->ModalResult);
    EXPECT_EQ(dialog->RenameTo, "");
}

TEST_F(CopyDialog, AFolderFromAButtonAndFromADrop)
{
    // From a button there is no destination, so renaming is offered but unchecked. From a drop
    // with a destination, renaming is checked and the name is selected: SelLength 5 is the length
    // of "trunk".
    auto button = Make("svn://h/project/trunk/", QString(), 1234, true);
    EXPECT_EQ(button->windowTitle(), "Move To...");
    EXPECT_EQ(button->findChild<QLabel*>("lblRevision")->text(), "Revision: 1234");
    EXPECT_TRUE(Rename(*button)->isEnabled());
    EXPECT_FALSE(Rename(*button)->isChecked());
    EXPECT_FALSE(Field(*button, "tbRename")->isEnabled());
    EXPECT_EQ(Field(*button, "tbRename")->Text(), "trunk");
    EXPECT_EQ(Field(*button, "tbToPath")->Text(), "");
    EXPECT_FALSE(Ok(*button)->isEnabled());

    auto drop = Make("svn://h/project/trunk/", "svn://h/project/branches/");
    EXPECT_EQ(Field(*drop, "tbToPath")->Text(), "svn://h/project/branches/");
    EXPECT_TRUE(Rename(*drop)->isChecked());
    EXPECT_TRUE(Field(*drop, "tbRename")->isEnabled());
    EXPECT_EQ(Field(*drop, "tbRename")->SelLength(), 5);
    EXPECT_FALSE(Ok(*drop)->isEnabled());
}

TEST_F(CopyDialog, TheNewNameCountsOnlyWhenItDiffers)
{
    struct Case {
        const char* typed;
        bool checkedAtOk;
        const char* renameTo;
    };
    // RenameTo is set only when the box is checked and the typed name is non-empty and differs
    // from the source's name, letter case counted. So "trunk" gives "", "Trunk" gives "Trunk", and
    // an unchecked "branch-1" gives "".
    for (Case c : {Case{"trunk", true, ""}, Case{"Trunk", true, "Trunk"}, Case{"branch-1", true, "branch-1"},
                   Case{"branch-1", false, ""}, Case{"", true, ""}}) {
        SCOPED_TRACE(c.typed);
        auto dialog = Make("svn://h/project/trunk/", "svn://h/project/branches/");
        Field(*dialog, "tbRename")->SetText(c.typed);
        Field(*dialog, "tbComment")->SetText("why");
        Rename(*dialog)->setChecked(c.checkedAtOk);
        Ok(*dialog)->setEnabled(true);
        Ok(*dialog)->click();
        EXPECT_EQ(dialog->RenameTo, c.renameTo);
        EXPECT_EQ(dialog->ToPath, "svn://h/project/branches/");
        EXPECT_EQ(dialog->Comment, "why");
    }
}

TEST_F(CopyDialog, BrowseChoosesTheDestinationInAPicker)
{
    // The picker needs a real working copy to open on.
    root = std::make_shared<LocalRoot>(FolderItem(svn->WorkingCopy()), QString(), QString());
    root->RootIsSameAsWorkingCopy = true;
    auto dialog = Make(Url() + "/Alpha/trunk/");
    dialog->show();
    // Cancel comes first: it must leave the destination empty and OK disabled. Then OK puts the
    // picked folder into tbToPath and enables OK.
    for (const bool choose : {false, true}) {
        const QString source = Url() + "/Alpha/trunk/";
        WhenShown<frmRespositoryBrowser>(
            [&](frmRespositoryBrowser& picker) {
                // The picker opened down to the source, which may not be chosen.
                EXPECT_FALSE(picker.findChild<QPushButton*>("btnOk")->isEnabled());
                Select(picker, "Beta/");
                picker.findChild<QPushButton*>(choose ? "btnOk" : "btnCancel")->click();
            },
            [&](frmRespositoryBrowser& picker) {
                // The picker is acted on only once it has opened down to the source and selected
                // it.
                return BrowserNavigationProbe::Opened(picker) && Selected(picker).Path() == source;
            });
        dialog->findChild<QToolButton*>("btnBrowse")->click();
        EXPECT_EQ(Field(*dialog, "tbToPath")->Text(), choose ? Url() + "/Beta/" : QString());
        EXPECT_EQ(Ok(*dialog)->isEnabled(), choose);
    }
    // One picker opened in each round.
    EXPECT_EQ(seen, 2);
}

TEST_F(CopyDialog, BrowseWithoutAWorkingCopySaysSo)
{
    // A plain temporary folder is not a working copy. Browse reports svn's error as a message,
    // opens no picker and leaves OK disabled.
    QTemporaryDir plain;
    root = std::make_shared<LocalRoot>(FolderItem(plain.path()), QString(), QString());
    auto dialog = Make(Url() + "/Alpha/trunk/");
    dialog->findChild<QToolButton*>("btnBrowse")->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("svn: E155007")) << messages[0].toStdString();
    EXPECT_EQ(seen, 0);
    EXPECT_FALSE(Ok(*dialog)->isEnabled());
}

TEST_F(CopyDialog, Screenshot)
{
    // The URL holds a space and the revision is 57, so both show in the picture.
    auto dialog = Make("svn://host/my repo/Alpha/trunk/", "svn://host/my repo/Beta/", 57);
    Field(*dialog, "tbComment")->SetText("Branch for the next release.");
    dialog->show();
    // Lets the dialog lay out and paint before it is captured.
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(*dialog, "copy-dialog"));
}
