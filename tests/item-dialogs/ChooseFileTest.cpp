/*
 * Tests the dialog that asks the user to choose between two named files. A Sheet pairs the dialog
 * with a shown parent window and finds its controls by object name. Run opens the dialog modally
 * within that parent and runs a script once the modal loop is going. Each case ends with the
 * dialog closed, and its ModalResult and Yours fields are read back.
 */
#include "ItemDialogSupport.h"
#include "dialogs/frmChooseFile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

using ItemDialogTest::Control;

namespace {

struct Sheet {
    // The parent is shown in the constructor, before any test opens the dialog within it.
    Sheet(const QString& yours, const QString& theirs) : dialog(yours, theirs) { parent.show(); }
    QWidget parent;
    frmChooseFile dialog;

    QRadioButton* yours() const { return Control<QRadioButton>(dialog, "optYours"); }
    QRadioButton* theirs() const { return Control<QRadioButton>(dialog, "optTheirs"); }
    QPushButton* ok() const { return Control<QPushButton>(dialog, "btnOk"); }
    QPushButton* cancel() const { return Control<QPushButton>(dialog, "PushButton1"); }
    void Run(std::function<void()> script)
    {
        // The script is queued first and fires only once ShowModalWithin has entered its loop; the
        // call returns after the script has closed the dialog.
        ItemDialogTest::RunModal(
            dialog, [this] { dialog.ShowModalWithin(&parent); }, std::move(script));
    }
};

} // namespace

TEST(ChooseFile, ShowsBothNamesAndWaitsForAChoice)
{
    Sheet s("a.txt.mine", "a.txt.r7");
    EXPECT_EQ(Control<QLineEdit>(s.dialog, "tbYours")->text(), "a.txt.mine");
    EXPECT_EQ(Control<QLineEdit>(s.dialog, "tbTheirs")->text(), "a.txt.r7");
    EXPECT_FALSE(Control<QLineEdit>(s.dialog, "tbYours")->isEnabled());
    EXPECT_FALSE(s.yours()->isChecked());
    EXPECT_FALSE(s.theirs()->isChecked());
    // Neither choice is preselected, and OK stays disabled until one of them is picked.
    EXPECT_FALSE(s.ok()->isEnabled());
}

TEST(ChooseFile, ResultsByWhatTheUserDid)
{
    struct Case {
        const char* name;
        QString yours;
        std::function<void(Sheet&)> act;
        bool modalResult;
        bool choseYours;
    };
    // Each case holds a label, the text for the yours field, the user's steps, the expected
    // ModalResult and the expected Yours flag.
    const Case cases[] = {
        {"return before a choice, then escape", "a.mine",
         [](Sheet& s) {
             // Return before any choice must not close the dialog; the visibility check is the
             // point of this step.
             QTest::keyClick(&s.dialog, Qt::Key_Return);
             EXPECT_TRUE(s.dialog.isVisible());
             QTest::keyClick(&s.dialog, Qt::Key_Escape);
         },
         false, false},
        {"theirs then yours", "a.mine",
         [](Sheet& s) {
             s.theirs()->click();
             s.yours()->click();
             // The two buttons exclude each other, and the last pick decides Yours.
             EXPECT_FALSE(s.theirs()->isChecked());
             s.ok()->click();
         },
         true, true},
        {"yours then theirs, return", "a.mine",
         [](Sheet& s) {
             s.yours()->click();
             s.theirs()->click();
             EXPECT_TRUE(s.ok()->isEnabled());
             // Once a choice exists, Return accepts the dialog just as OK does.
             QTest::keyClick(&s.dialog, Qt::Key_Return);
         },
         true, false},
        {"a choice, then cancel", "a.mine",
         [](Sheet& s) {
             s.yours()->click();
             s.cancel()->click();
         },
         false, false},
        {"empty names", "",
         [](Sheet& s) {
             EXPECT_TRUE(Control<QLineEdit>(s.dialog, "tbYours")->text().isEmpty());
             s.yours()->click();
             s.ok()->click();
         },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the empty case both names are blank; otherwise the theirs name is a fixed second
        // name.
        Sheet s(c.yours, c.yours.isEmpty() ? QString() : QStringLiteral("a.r3"));
        s.Run([&] { c.act(s); });
        EXPECT_FALSE(s.dialog.isVisible());
        EXPECT_EQ(s.dialog.ModalResult, c.modalResult);
        EXPECT_EQ(s.dialog.Yours, c.choseYours);
    }
}

TEST(ChooseFile, Screenshot)
{
    Sheet s("/home/ann/work/project/src/main.cpp.mine", "/home/ann/work/project/src/main.cpp.r14");
    // Long paths check that the captions still fit when the names are wide.
    ItemDialogTest::SaveScreenshot(s.dialog, "choose-file.png");
    ItemDialogTest::ExpectCaptionsFit(s.dialog);
}
