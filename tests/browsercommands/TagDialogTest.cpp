// The tag dialog: what it shows, the version rule of OK and its results.
#include "repobrowser/EditFieldEx.h"
#include "repobrowser/frmTag.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The root holds a blank, and every expected path below keeps it exactly as written.
const QString kRepo = "svn://host/my repo/";

class TagDialog : public ::testing::Test {
protected:
    // Looks the field up by object name and uses the result directly, so the named EditFieldEx
    // must exist in the dialog.
    static QString Text(frmTag& dialog, const char* name) { return dialog.findChild<EditFieldEx*>(name)->Text(); }
    static QLineEdit* Version(frmTag& dialog) { return dialog.findChild<QLineEdit*>("tbVersion"); }
    static QPushButton* Ok(frmTag& dialog) { return dialog.findChild<QPushButton*>("btnOk"); }

    // Parent of every dialog in the tests; as a fixture member it is built before and destroyed
    // after the dialogs declared in each test body.
    QWidget browser;
};

} // namespace

TEST_F(TagDialog, ShowsTheTagPathAndEnablesOkForARealVersion)
{
    // Revision -1 is shown as Head, and the proposed tag is the tags folder plus the project name,
    // a blank and the placeholder: ".../Alpha/Tags/" + "Alpha" gives ".../Alpha/Tags/Alpha x.x".
    frmTag dialog(&browser, kRepo + "Alpha/trunk/", -1, kRepo + "Alpha/Tags/", "Alpha");
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog.windowTitle(), "Tag...");
    EXPECT_EQ(Text(dialog, "tbFromPath"), kRepo + "Alpha/trunk/");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblRevision")->text(), "Revision: Head");
    EXPECT_EQ(Text(dialog, "tbToPath"), kRepo + "Alpha/Tags/Alpha x.x");
    // The placeholder is preselected, so the first keystroke replaces it.
    EXPECT_EQ(Version(dialog)->selectedText(), "x.x");
    EXPECT_FALSE(Ok(dialog)->isEnabled());

    struct Step {
        const char* version;
        bool ok;
    };
    // Each step sets the version and checks the live path and the OK state: the placeholder in
    // capitals and the empty text keep OK off, while "1.0 beta" and "1.2" turn it on.
    for (Step step : {Step{"X.X", false}, Step{"", false}, Step{"1.0 beta", true}, Step{"1.2", true}}) {
        SCOPED_TRACE(step.version);
        Version(dialog)->setText(step.version);
        // The path is rebuilt on every change, as name, blank, version: "1.2" gives
        // ".../Alpha/Tags/Alpha 1.2".
        EXPECT_EQ(Text(dialog, "tbToPath"), kRepo + "Alpha/Tags/Alpha " + step.version);
        EXPECT_EQ(Ok(dialog)->isEnabled(), step.ok);
    }
    dialog.findChild<EditFieldEx*>("tbComment")->SetText("Tag 1.2");
    Ok(dialog)->click();
    // After OK the results are read from the dialog's public fields, with the last version typed
    // in the path.
    EXPECT_TRUE(dialog.ModalResult);
    EXPECT_EQ(dialog.FromPath, kRepo + "Alpha/trunk/");
    EXPECT_EQ(dialog.ToPath, kRepo + "Alpha/Tags/Alpha 1.2");
    EXPECT_EQ(dialog.Comment, "Tag 1.2");
}

TEST_F(TagDialog, WithoutAProjectTheNameIsTheItemsOwn)
{
    // With no project name, the name is the item's last path segment ("Alpha/" gives "Alpha",
    // "main.c" keeps its extension), and a real revision is shown as its number.
    frmTag folder(&browser, kRepo + "Alpha/", 57, kRepo + "Tags/Alpha/", "");
    EXPECT_EQ(Text(folder, "tbToPath"), kRepo + "Tags/Alpha/Alpha x.x");
    EXPECT_EQ(folder.findChild<QLabel*>("lblRevision")->text(), "Revision: 57");
    frmTag file(&browser, kRepo + "Alpha/main.c", 3, kRepo + "Tags/", "");
    EXPECT_EQ(Text(file, "tbToPath"), kRepo + "Tags/main.c x.x");
}

TEST_F(TagDialog, CancelGivesNothing)
{
    browser.show();
    frmTag dialog(&browser, kRepo + "Alpha/trunk/", -1, kRepo + "Alpha/Tags/", "Alpha");
    // The zero-delay timer runs inside the event loop of ShowModal; run before it, the click would
    // come before the dialog is modal.
    QTimer::singleShot(0, &dialog, [&] {
        Version(dialog)->setText("2.0");
        dialog.findChild<QPushButton*>("PushButton1")->click();
    });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.ModalResult);
    // Even with a version typed, cancelling leaves the result fields empty.
    EXPECT_EQ(dialog.ToPath, "");
    EXPECT_EQ(dialog.Comment, "");
}

TEST_F(TagDialog, Screenshot)
{
    browser.show();
    // A numbered revision and a typed version and comment give the picture every field filled in.
    frmTag dialog(&browser, kRepo + "Alpha/trunk/", 1234, kRepo + "Alpha/Tags/", "Alpha");
    Version(dialog)->setText("1.2 beta");
    dialog.findChild<EditFieldEx*>("tbComment")->SetText("Tagged for the 1.2 beta release.");
    dialog.show();
    // Runs pending layout and paint events so the saved picture shows the finished dialog.
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(dialog, "tag-dialog"));
}
