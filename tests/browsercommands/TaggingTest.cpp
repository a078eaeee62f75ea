// Smart tagging from the browser against a real repository in both tags layouts: the dialog's
// proposal, the tag made at the browsed revision and selected, an existing tag refused, and the
// messages when no place is found.
#include "BrowserCommandFixture.h"

#include "app/App.h"
#include "repobrowser/EditFieldEx.h"
#include "repobrowser/frmTag.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The helper's handler is registered before the action is triggered, so it is in place when the
// dialog appears, and the proposal it captured is read only after trigger() returns.
class Tagging : public BrowserCommandFixture {
public:
    // Tags the selected entry with `version`; answers the tag path the dialog proposed first.
    QString Tag(frmRespositoryBrowser& browser, const QString& version)
    {
        QString proposed;
        WhenShown<frmTag>([&proposed, version](frmTag& dialog) {
            // Read before the version is typed, so it holds the "x.x" proposal, not the final
            // path.
            proposed = dialog.findChild<EditFieldEx*>("tbToPath")->Text();
            dialog.findChild<QLineEdit*>("tbVersion")->setText(version);
            dialog.findChild<EditFieldEx*>("tbComment")->SetText("Tag " + version);
            dialog.findChild<QPushButton*>("btnOk")->click();
        });
        browser.findChild<QAction*>("btnTag")->trigger();
        return proposed;
    }
};

// Follows every message that reports no place for a tag; "\r\r" puts it in a paragraph of its own.
const QString kAdvice = "\r\rTry using the Copy feature to Tag this item if the automatic smart tag mechanism does "
                        "not work for you.";

} // namespace

TEST_F(Tagging, OneTagsFolderPerProduct)
{
    // Layout 1 looks for the tags folder inside the product, so tagging Alpha/trunk proposes
    // Alpha/Tags/.
    App().SettingsManager->SetSmartTagsType(1);
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/trunk/");
    EXPECT_EQ(Tag(*browser, "1.2"), Url() + "/Alpha/Tags/Alpha x.x");
    // The tag is a copy of trunk's content, as the next line shows.
    EXPECT_EQ(List("Alpha/Tags/"), "Alpha 1.2/\n");
    EXPECT_EQ(List("Alpha/Tags/Alpha 1.2/"), "a.txt\nsub/\n");
    ASSERT_EQ(messages.size(), 1);
    // The repository starts at head 3 (see the no-place test), so the one tag commit makes
    // revision 4.
    EXPECT_TRUE(messages[0].contains("Committed revision 4."));
    // The new tag is selected in the browser afterwards.
    EXPECT_EQ(Selected(*browser).Path(), Url() + "/Alpha/Tags/Alpha 1.2/");

    // The same tag again is refused before anything runs: no copy nested inside the tag.
    messages.clear();
    Select(*browser, "Alpha/trunk/");
    Tag(*browser, "1.2");
    // The second attempt names the existing tag and changes nothing, so head stays at 4 and the
    // tag's content is unchanged.
    EXPECT_EQ(messages,
              QStringList({Url() +
                           "/Alpha/Tags/Alpha 1.2 already exists.\r\rChoose another name or "
                           "folder: nothing was changed in the repository."}));
    EXPECT_EQ(Head(), 4);
    EXPECT_EQ(List("Alpha/Tags/Alpha 1.2/"), "a.txt\nsub/\n");
}

TEST_F(Tagging, OneTagsFolderForManyProducts)
{
    App().SettingsManager->SetSmartTagsType(0);
    // The name is set in lower case yet the tag goes under Tags/, so the folder is found without
    // regard to letter case.
    App().SettingsManager->SetTagsFolderName("tags");
    auto browser = OpenBrowser();
    Select(*browser, "Alpha/");
    // The "@" in the version stays part of the tag's name.
    EXPECT_EQ(Tag(*browser, "1.0@beta"), Url() + "/Tags/Alpha/Alpha x.x");
    EXPECT_EQ(List("Tags/Alpha/"), "Alpha 1.0@beta/\n");
    EXPECT_EQ(Selected(*browser).Path(), Url() + "/Tags/Alpha/Alpha 1.0@beta/");
}

TEST_F(Tagging, NoPlaceForTheTagIsSaidAndNothingRuns)
{
    App().SettingsManager->SetSmartTagsType(0);
    auto browser = OpenBrowser();
    Select(*browser, "Beta/");
    // Three attempts, each failing differently: Beta has no match, trunk has no match in this
    // layout, and an empty folder name finds no tags directory.
    browser->findChild<QAction*>("btnTag")->trigger();
    Select(*browser, "Alpha/trunk/");
    browser->findChild<QAction*>("btnTag")->trigger();
    App().SettingsManager->SetTagsFolderName("");
    browser->findChild<QAction*>("btnTag")->trigger();
    EXPECT_EQ(messages,
              QStringList({"Could not find a match to: Beta." + kAdvice, "Could not find a match to: trunk." + kAdvice,
                           "Tags directory Not found." + kAdvice}));
    // With seen still 0 and head still 3, none of the three attempts ran anything or committed.
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(Head(), 3);
}

TEST_F(Tagging, TheTagIsMadeAtTheBrowsedRevision)
{
    App().SettingsManager->SetSmartTagsType(1);
    // Browses revision 2, so the tag is copied from that revision, as the log line below checks
    // with "/Alpha/old:2".
    auto browser = OpenBrowser(2);
    Select(*browser, "Alpha/old/");
    EXPECT_EQ(Tag(*browser, "0.9"), Url() + "/Alpha/Tags/Alpha x.x");
    EXPECT_EQ(List("Alpha/Tags/"), "Alpha 0.9/\n");
    EXPECT_TRUE(svn->Svn({"log", "-v", "-l", "1", Url()}).contains("(from /Alpha/old:2)"));
}
