// The new-folder dialog in both forms: the OK rule, the results and the refused names.
#include "dialogs/frmNewFolder.h"
#include "framework/system/MsgBox.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Routes every message box into the messages list, so refused names are counted instead of
// blocking the test on a modal box.
class NewFolderDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMsgBoxPresenter([this](const QString& text) { messages << text; });
    }
    // An empty presenter is installed again, so nothing writes into this fixture's list after the
    // fixture is destroyed.
    void TearDown() override { SetMsgBoxPresenter({}); }

    static void Type(frmNewFolder& dialog, const char* field, const QString& text)
    {
        // Fields are found by object name. A name with no single-line field of that name is taken
        // as a multi-line field.
        if (auto* line = dialog.findChild<QLineEdit*>(field))
            line->setText(text);
        else
            dialog.findChild<QPlainTextEdit*>(field)->setPlainText(text);
    }
    static QPushButton* Button(frmNewFolder& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }

    QStringList messages;
};

} // namespace

TEST_F(NewFolderDialog, RepositoryFormHandsBackNameAndCommentAsTyped)
{
    frmNewFolder dialog(false);
    dialog.show();
    EXPECT_TRUE(dialog.findChild<QGroupBox*>("grpComment")->isVisible());
    EXPECT_FALSE(Button(dialog, "btnOk")->isEnabled());
    // Any non-empty text enables OK, a lone space included; clearing the text disables OK again.
    Type(dialog, "tbFolderName", " ");
    EXPECT_TRUE(Button(dialog, "btnOk")->isEnabled());
    Type(dialog, "tbFolderName", "");
    EXPECT_FALSE(Button(dialog, "btnOk")->isEnabled());
    Type(dialog, "tbFolderName", " my dir@2 ");
    Type(dialog, "tbComment", "line 1\nline 2");
    Button(dialog, "btnOk")->click();
    EXPECT_TRUE(dialog.ModalResult);
    // Name and comment come back as typed: the spaces around the name and the comment's line break
    // are kept.
    EXPECT_EQ(dialog.FolderName, " my dir@2 ");
    EXPECT_EQ(dialog.Comment, "line 1\nline 2");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(NewFolderDialog, LocalFormHasNoCommentAndIsShorter)
{
    // This dialog is built only to compare heights with the local form; it is never shown.
    frmNewFolder repository(false);
    frmNewFolder local(true);
    local.show();
    EXPECT_FALSE(local.findChild<QGroupBox*>("grpComment")->isVisible());
    EXPECT_FALSE(local.findChild<QPlainTextEdit*>("tbComment")->isVisible());
    EXPECT_LT(local.height(), repository.height());
    // Text typed into the hidden comment is not handed back: Comment stays empty for the local
    // form.
    Type(local, "tbComment", "hidden");
    Type(local, "tbFolderName", "new");
    Button(local, "btnOk")->click();
    EXPECT_TRUE(local.ModalResult);
    EXPECT_EQ(local.FolderName, "new");
    EXPECT_EQ(local.Comment, "");
}

TEST_F(NewFolderDialog, NamesThatLeaveTheFolderAreRefusedAndTheDialogStaysOpen)
{
    frmNewFolder dialog(false);
    dialog.show();
    // Each name below is refused with exactly one message quoting it. OK then leaves the dialog
    // open, ModalResult false and FolderName empty. The list is cleared per name so that the
    // counts do not add up.
    for (const QString name : {".", "..", "a/b", "/", "../x", "x/"}) {
        SCOPED_TRACE(name.toStdString());
        messages.clear();
        Type(dialog, "tbFolderName", name);
        Button(dialog, "btnOk")->click();
        EXPECT_FALSE(dialog.ModalResult);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.FolderName, "");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("A folder cannot be named \"" + name + "\"."));
    }
    // Three dots is neither "." nor "..", and it contains no slash, so it is accepted as an
    // ordinary name.
    Type(dialog, "tbFolderName", "...");
    Button(dialog, "btnOk")->click();
    EXPECT_TRUE(dialog.ModalResult);
    EXPECT_EQ(dialog.FolderName, "...");
}

TEST_F(NewFolderDialog, CancelInTheModalLoopGivesNothing)
{
    QWidget parent;
    parent.show();
    frmNewFolder dialog(false);
    // A zero-delay timer with the dialog as its context runs once the modal loop has started, so
    // the typing and the Cancel click happen inside ShowModalWithin.
    QTimer::singleShot(0, &dialog, [&] {
        Type(dialog, "tbFolderName", "typed");
        Button(dialog, "btnCancel")->click();
    });
    dialog.ShowModalWithin(&parent);
    EXPECT_FALSE(dialog.ModalResult);
    EXPECT_EQ(dialog.FolderName, "");
    EXPECT_EQ(dialog.Comment, "");
    // The dialog is modal to its parent window rather than to the whole application.
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
}

TEST_F(NewFolderDialog, Screenshots)
{
    for (const bool local : {false, true}) {
        frmNewFolder dialog(local);
        Type(dialog, "tbFolderName", "release notes");
        Type(dialog, "tbComment", "A folder for the notes of each release.");
        dialog.show();
        // Pending events run first, so the shown dialog is laid out and painted before it is
        // captured.
        QApplication::processEvents();
        EXPECT_TRUE(SaveScreenshot(dialog, local ? "new-folder-local" : "new-folder-repository"));
    }
}
