/*
 * These tests check the revision dialog shown as a window-modal sheet over a visible parent. Sheet
 * builds the dialog with a preset revision (-1 for HEAD) and an optional top-folder box. Its Run
 * opens the dialog modally and drives it through a script while it is open. After Run returns,
 * each test reads ModalResult, Revision and Checked.
 */
#include "ItemDialogSupport.h"
#include "dialogs/frmSelectRevision.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

using ItemDialogTest::Control;

namespace {

// The parent is shown in the constructor, after both members exist. The dialog is destroyed before
// its parent because members are destroyed in reverse order.
struct Sheet {
    explicit Sheet(int revision, bool box = false) : dialog(revision, box) { parent.show(); }
    QWidget parent;
    frmSelectRevision dialog;

    QRadioButton* head() const { return Control<QRadioButton>(dialog, "optHead"); }
    QRadioButton* older() const { return Control<QRadioButton>(dialog, "optOlder"); }
    QLineEdit* field() const { return Control<QLineEdit>(dialog, "tbRevision"); }
    QPushButton* ok() const { return Control<QPushButton>(dialog, "btnOk"); }
    QCheckBox* box() const { return Control<QCheckBox>(dialog, "chkOnlyUpdateTopFolder"); }
    // RunModal is given a function that opens the sheet within the parent and the script to run
    // while it is open.
    void Run(std::function<void()> script)
    {
        ItemDialogTest::RunModal(
            dialog, [this] { dialog.ShowModalWithin(&parent); }, std::move(script));
    }
};

} // namespace

TEST(SelectRevision, OpenedOnHeadEnablesTheFieldOnlyForAnOlderRevision)
{
    // A revision of -1 opens on HEAD; `true` asks for the top-folder box.
    Sheet s(-1, true);
    s.Run([&] {
        EXPECT_TRUE(s.head()->isChecked());
        EXPECT_TRUE(s.field()->text().isEmpty());
        EXPECT_FALSE(s.field()->isEnabled());
        EXPECT_TRUE(s.ok()->isEnabled());
        EXPECT_TRUE(s.dialog.isModal());
        EXPECT_EQ(s.dialog.windowModality(), Qt::WindowModal);

        s.older()->click();
        EXPECT_TRUE(s.field()->isEnabled());
        EXPECT_EQ(s.dialog.focusWidget(), s.field());
        EXPECT_FALSE(s.ok()->isEnabled());
        // With the field empty, OK is disabled, so Return leaves the dialog open.
        QTest::keyClick(&s.dialog, Qt::Key_Return); // the disabled default button is not pressed
        EXPECT_TRUE(s.dialog.isVisible());
        QTest::keyClicks(s.field(), "12");
        EXPECT_TRUE(s.ok()->isEnabled());
        s.box()->click();
        // Return in the field accepts the dialog: Revision becomes 12, and Checked is true from
        // the box click.
        QTest::keyClick(s.field(), Qt::Key_Return);
    });
    EXPECT_TRUE(s.dialog.ModalResult);
    EXPECT_EQ(s.dialog.Revision, 12);
    EXPECT_TRUE(s.dialog.Checked);
}

// Older chosen from the keyboard puts the focus in the revision field, as a click does, so the
// digits typed next go there: by an arrow key from Head (Qt clicks the next button of the group
// and then focuses it) and by Space on Older.
TEST(SelectRevision, OlderChosenByKeyboardTakesTheTypedNumber)
{
    struct Case {
        const char* name;
        const char* focusFirst; // the radio button that has the focus when the key is pressed
        Qt::Key key;
    };
    const Case cases[] = {
        {"Down from Head", "optHead", Qt::Key_Down},
        {"Space on Older", "optOlder", Qt::Key_Space},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s(-1);
        s.Run([&] {
            // Key events only reach an active window. If the sheet never becomes active, rejecting
            // it ends the modal loop so the test does not hang.
            if (!Waiting::Until([&] { return s.dialog.isActiveWindow(); })) {
                ADD_FAILURE() << "the sheet never became active";
                s.dialog.reject();
                return;
            }
            Control<QRadioButton>(s.dialog, c.focusFirst)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), c.key);
            EXPECT_TRUE(s.older()->isChecked());
            EXPECT_EQ(QApplication::focusWidget(), s.field());
            // Each digit goes to whatever widget has the focus at that moment, so both digits land
            // in the field only if the focus moved there.
            for (const QChar digit : QStringLiteral("42"))
                QTest::keyClicks(QApplication::focusWidget(), QString(digit));
            EXPECT_EQ(s.field()->text(), "42");
            EXPECT_TRUE(s.ok()->isEnabled());
            s.ok()->click();
            // Rejecting ends the modal loop when OK could not close the dialog.
            if (s.dialog.isVisible()) // OK was not enabled
                s.dialog.reject();
        });
        EXPECT_TRUE(s.dialog.ModalResult);
        EXPECT_EQ(s.dialog.Revision, 42);
    }
}

TEST(SelectRevision, ResultsByWhatTheUserDid)
{
    struct Case {
        const char* name;
        int preset;
        std::function<void(Sheet&)> act;
        bool modalResult;
        int revision;
    };
    // A preset of 57 opens on Older with "57" in the field. A case that keeps the preset reads 57
    // back.
    const Case cases[] = {
        {"preset kept", 57, [](Sheet& s) { s.ok()->click(); }, true, 57},
        {"text not a number", -1,
         [](Sheet& s) {
             s.older()->click();
             QTest::keyClicks(s.field(), "abc");
             EXPECT_TRUE(s.ok()->isEnabled());
             s.ok()->click();
         },
         true, 0},
        {"leading number", -1,
         [](Sheet& s) {
             s.older()->click();
             QTest::keyClicks(s.field(), " 42x");
             s.ok()->click();
         },
         true, 42},
        {"head again keeps the text", -1,
         [](Sheet& s) {
             s.older()->click();
             QTest::keyClicks(s.field(), "9");
             s.head()->click();
             EXPECT_FALSE(s.field()->isEnabled());
             EXPECT_EQ(s.field()->text(), "9");
             s.ok()->click();
         },
         true, -1},
        {"cancel", 57,
         [](Sheet& s) {
             s.field()->setText("3");
             Control<QPushButton>(s.dialog, "PushButton1")->click();
         },
         false, 57},
        {"escape", 57, [](Sheet& s) { QTest::keyClick(&s.dialog, Qt::Key_Escape); }, false, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s(c.preset);
        s.Run([&] { c.act(s); });
        EXPECT_FALSE(s.dialog.isVisible());
        EXPECT_EQ(s.dialog.ModalResult, c.modalResult);
        EXPECT_EQ(s.dialog.Revision, c.revision);
        // The box is never shown or clicked in these cases, so Checked stays false.
        EXPECT_FALSE(s.dialog.Checked);
    }
}

TEST(SelectRevision, PresetRevisionSelectsOlderAndTheBoxShowsOnlyWhenAsked)
{
    Sheet preset(57, false);
    EXPECT_TRUE(preset.older()->isChecked());
    EXPECT_EQ(preset.field()->text(), "57");
    EXPECT_TRUE(preset.field()->isEnabled());
    EXPECT_TRUE(preset.ok()->isEnabled());
    EXPECT_TRUE(preset.box()->isHidden());
    // The dialog is 180 pixels high without the box and 200 with it.
    EXPECT_EQ(preset.dialog.height(), 180);

    Sheet withBox(-1, true);
    EXPECT_FALSE(withBox.box()->isHidden());
    EXPECT_EQ(withBox.dialog.height(), 200);
}

TEST(SelectRevision, ReadsTheLeadingNumber)
{
    // Leading spaces and a sign are accepted, and reading stops at the first character that is not
    // a digit. Values beyond the int range are clamped: "99999999999" gives 2147483647.
    const std::pair<QString, int> cases[] = {
        {"57", 57},
        {"  8", 8},
        {"-3", -3},
        {"+4", 4},
        {"12.7", 12},
        {"1e3", 1},
        {"", 0},
        {"abc", 0},
        {"x12", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(frmSelectRevision::ParseRevision(text), value) << text.toStdString();
}

TEST(SelectRevision, Screenshot)
{
    Sheet s(57, true);
    ItemDialogTest::SaveScreenshot(s.dialog, "select-revision.png");
    ItemDialogTest::ExpectCaptionsFit(s.dialog);
}
