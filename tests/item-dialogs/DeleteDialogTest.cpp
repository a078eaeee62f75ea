/*
 * Tests the delete sheet and the EditFieldEx field. A Sheet shows a parent and runs frmDelete
 * modally under a scripted user, and each case checks the ModalResult and Comment left behind.
 * Other tests check how the comment field and group box follow resizing and that captions fit.
 * FieldWindow builds an active window with two EditFieldEx fields and a plain QLineEdit, so the
 * main menu bar's enabling pass can be checked against whichever field has focus.
 */
#include "ItemDialogSupport.h"
#include "app/MainMenuBar.h"
#include "repobrowser/EditFieldEx.h"
#include "repobrowser/frmDelete.h"
#include "tests/support/Waiting.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

using ItemDialogTest::Control;

namespace {

struct Sheet {
    Sheet() { parent.show(); }
    QWidget parent;
    frmDelete dialog;

    QPlainTextEdit* comment() const { return Control<QPlainTextEdit>(dialog, "tbComment"); }
    void Run(std::function<void()> script)
    {
        // As in the other dialog tests, the script runs only after the modal loop has started, and
        // Run returns once the sheet has closed.
        ItemDialogTest::RunModal(
            dialog, [this] { dialog.ShowModalWithin(&parent); }, std::move(script));
    }
};

// A window with two EditFieldEx fields (one line read-only, several lines) and a plain field.
struct FieldWindow {
    FieldWindow()
    {
        // The layout and fields are children of the window, so they are destroyed with it; the raw
        // pointers are valid while the FieldWindow lives.
        auto* layout = new QVBoxLayout(&window);
        url = new EditFieldEx(&window, QStringLiteral("tbFromPath"), false);
        url->SetReadOnly(true);
        comment = new EditFieldEx(&window, QStringLiteral("tbComment"), true);
        plain = new QLineEdit(&window);
        layout->addWidget(url);
        layout->addWidget(comment);
        layout->addWidget(plain);
        window.show();
        // Focus changes in the tests only take effect in an active window; the wait fails the test
        // if activation does not happen within the hang guard.
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, Waiting::kHangGuardMs));
    }
    QWidget window;
    EditFieldEx* url;
    EditFieldEx* comment;
    QLineEdit* plain;
};

// Looks up the item by name; its enabled state is only read right after an enabling pass.
MenuItem* SelectAllItem() { return MainMenuBar().Item(QStringLiteral("EditSelectAll")); }

// Focuses `field`, runs the enabling pass and answers the Select All item's state.
bool SelectAllEnabledWhileIn(QWidget* field)
{
    field->setFocus();
    // Processing events lets the focus change land before the enabling pass looks at which widget
    // has focus.
    QApplication::processEvents();
    MainMenuBar().RunEnablingPass();
    return SelectAllItem()->isEnabled();
}

} // namespace

TEST(DeleteDialog, ResultsByWhatTheUserDid)
{
    struct Case {
        const char* name;
        std::function<void(Sheet&)> act;
        bool modalResult;
        QString comment;
    };
    const Case cases[] = {
        {"empty comment accepted", [](Sheet& s) { Control<QPushButton>(s.dialog, "btnOk")->click(); }, true, ""},
        {"typed comment over two lines",
         [](Sheet& s) {
             QTest::keyClicks(s.comment(), "Remove old");
             // In the multi-line comment, Return inserts a line break instead of accepting, as the
             // expected Comment shows.
             QTest::keyClick(s.comment(), Qt::Key_Return); // a line break inside the comment
             QTest::keyClicks(s.comment(), "branch");
             Control<QPushButton>(s.dialog, "btnOk")->click();
         },
         true, "Remove old\nbranch"},
        {"typed, then cancel",
         [](Sheet& s) {
             QTest::keyClicks(s.comment(), "text");
             // Cancelling discards the typed text, so Comment is expected to be empty.
             Control<QPushButton>(s.dialog, "PushButton1")->click();
         },
         false, ""},
        {"typed, then escape",
         [](Sheet& s) {
             QTest::keyClicks(s.comment(), "text");
             // Escape sent to the comment field still closes the sheet as a cancel.
             QTest::keyClick(s.comment(), Qt::Key_Escape);
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sheet s;
        s.Run([&] { c.act(s); });
        EXPECT_FALSE(s.dialog.isVisible());
        EXPECT_EQ(s.dialog.ModalResult, c.modalResult);
        EXPECT_EQ(s.dialog.Comment, c.comment);
    }
}

TEST(DeleteDialog, WideningTheSheetWidensTheCommentField)
{
    Sheet s;
    s.dialog.show();
    QApplication::processEvents();
    const int before = s.comment()->width();
    s.dialog.resize(s.dialog.width() + 100, s.dialog.height());
    QApplication::processEvents();
    // The comment field must absorb all of the extra width: a sheet 100 pixels wider gives a field
    // 100 pixels wider.
    EXPECT_EQ(s.comment()->width(), before + 100);
    ItemDialogTest::ExpectCaptionsFit(s.dialog);
    ItemDialogTest::SaveScreenshot(s.dialog, "delete.png");
}

TEST(DeleteDialog, GroupAndButtonsKeepTheirPlaceToTheEdgesWhenResized)
{
    Sheet s;
    s.dialog.show();
    QApplication::processEvents();
    // Each control's distances to the window's left, top, right and bottom edges.
    const auto gaps = [&s](const char* name) {
        const QRect r = Control<QWidget>(s.dialog, name)->geometry();
        // QRect's right and bottom are inclusive, hence the extra minus one; e.g. in a window 100
        // wide, a control ending at x = 89 has a right gap of 100 - 89 - 1 = 10.
        return QMargins(r.left(), r.top(), s.dialog.width() - r.right() - 1, s.dialog.height() - r.bottom() - 1);
    };
    const QMargins group = gaps("GroupBox1");
    const QMargins ok = gaps("btnOk");
    const QMargins cancel = gaps("PushButton1");
    const QSize design = s.dialog.size();
    struct Case {
        const char* name;
        QSize size;
    };
    // The sizes grow each way, return to the design size and shrink to the minimum, so anchoring
    // is checked in both directions.
    const Case cases[] = {
        {"wider", design + QSize(150, 0)},
        {"taller", design + QSize(0, 120)},
        {"both", design + QSize(260, 200)},
        {"back to the design size", design},
        {"as small as it goes", s.dialog.minimumSize()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.dialog.resize(c.size);
        QApplication::processEvents();
        // If the window refused a size the gap checks would mean nothing, so a mismatch stops the
        // test.
        ASSERT_EQ(s.dialog.size(), c.size);
        EXPECT_EQ(gaps("GroupBox1"), group) << "the group box follows all four edges";
        // Only the buttons' right and bottom gaps are fixed; their left and top gaps may change.
        EXPECT_EQ(gaps("btnOk").right(), ok.right());
        EXPECT_EQ(gaps("btnOk").bottom(), ok.bottom());
        EXPECT_EQ(gaps("PushButton1").right(), cancel.right());
        EXPECT_EQ(gaps("PushButton1").bottom(), cancel.bottom());
        ItemDialogTest::ExpectCaptionsFit(s.dialog);
        ItemDialogTest::SaveScreenshot(s.dialog,
                                       QStringLiteral("delete-%1x%2.png").arg(c.size.width()).arg(c.size.height()));
    }
}

TEST(EditFieldEx, SelectAllIsServedOnlyWhileSuchAFieldHasTheFocus)
{
    FieldWindow w;
    w.url->SetText("svn://host/repo/trunk/My File.txt");
    w.comment->SetText("line one\nline two");
    w.plain->setText("plain");

    // The read-only one-line field still offers Select All, and triggering it selects from 0 to
    // the full text length.
    EXPECT_TRUE(SelectAllEnabledWhileIn(w.url->Field()));
    SelectAllItem()->trigger();
    EXPECT_EQ(w.url->SelStart(), 0);
    EXPECT_EQ(w.url->SelLength(), w.url->Text().size());

    EXPECT_TRUE(SelectAllEnabledWhileIn(w.comment->Field()));
    SelectAllItem()->trigger();
    EXPECT_EQ(w.comment->SelLength(), QString("line one\nline two").size());

    // A plain QLineEdit does not enable the item, and triggering it anyway selects nothing there.
    EXPECT_FALSE(SelectAllEnabledWhileIn(w.plain));
    SelectAllItem()->trigger();
    EXPECT_FALSE(w.plain->hasSelectedText());
}

TEST(EditFieldEx, SelectAllInAnEmptyFieldLeavesAnEmptySelectionAtTheStart)
{
    FieldWindow w;
    EXPECT_TRUE(SelectAllEnabledWhileIn(w.url->Field()));
    SelectAllItem()->trigger();
    EXPECT_EQ(w.url->SelStart(), 0);
    EXPECT_EQ(w.url->SelLength(), 0);
    // SelectAll is also called directly, without the menu, and gives the same empty selection.
    w.comment->SelectAll();
    EXPECT_EQ(w.comment->SelStart(), 0);
    EXPECT_EQ(w.comment->SelLength(), 0);
}

TEST(EditFieldEx, ReportsTextChangesFromCodeAndTyping)
{
    FieldWindow w;
    int changes = 0;
    QObject::connect(w.comment, &EditFieldEx::TextChange, [&] { ++changes; });
    w.comment->SetText("a");
    QTest::keyClick(w.comment->Field(), Qt::Key_End);
    QTest::keyClicks(w.comment->Field(), "b");
    // One change comes from SetText and one from typing "b"; pressing End adds none.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(w.comment->Text(), "ab");
}
