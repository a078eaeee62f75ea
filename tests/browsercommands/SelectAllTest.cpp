// Select All in the copy and move dialog and in the tag dialog, by Ctrl+A and by the Edit menu's
// item, in every text field of the real dialogs, the read-only ones too.
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "repobrowser/EditFieldEx.h"
#include "repobrowser/frmCopyTo.h"
#include "repobrowser/frmTag.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kRepo = "svn://host/my repo/";

// Clicks into every field of the shown dialog, as the user does, then selects all by each way,
// and checks that the whole text is selected.
void SelectAllInEveryField(CopyDialogBase& dialog, const QStringList& fields)
{
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, Waiting::kHangGuardMs));
        dialog.findChild<EditFieldEx*>("tbComment")->SetText("First line\nsecond line");
        const std::pair<const char*, std::function<void(QWidget*)>> ways[] = {
            {"Ctrl+A", [](QWidget* focus) { QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier); }},
            {"Edit menu", [](QWidget*) { MainMenuBar().Item("EditSelectAll")->trigger(); }},
        };
        for (const QString& name : fields) {
            EditFieldEx* field = dialog.findChild<EditFieldEx*>(name);
            ASSERT_NE(field, nullptr) << name.toStdString();
            ASSERT_FALSE(field->Text().isEmpty()) << name.toStdString();
            for (const auto& [way, selectAll] : ways) {
                SCOPED_TRACE(name.toStdString() + " by " + way);
                QWidget* clicked = field->TextField() ? field->TextField()->viewport() : field->Field();
                QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
                ASSERT_EQ(QApplication::focusWidget(), field->Field());
                ASSERT_EQ(field->SelLength(), 0);
                selectAll(field->Field());
                EXPECT_EQ(field->SelStart(), 0);
                EXPECT_EQ(field->SelLength(), field->Text().size());
            }
        }
        dialog.reject();
    });
    dialog.ShowModal();
}

} // namespace

TEST(SelectAll, EveryFieldOfTheCopyDialog)
{
    QWidget browser;
    browser.show();
    SubVersionShell shell(App().Log, *App().SettingsManager);
    auto root = std::make_shared<LocalRoot>(FolderItem(), QString(), QString());
    // A folder with a destination given: the rename field is enabled and filled.
    frmCopyTo dialog(&browser, kRepo + "Alpha/trunk/", kRepo + "Beta/", 57, shell, root, false);
    ASSERT_TRUE(dialog.findChild<EditFieldEx*>("tbFromPath")->ReadOnly());
    ASSERT_TRUE(dialog.findChild<EditFieldEx*>("tbToPath")->ReadOnly());
    SelectAllInEveryField(dialog, {"tbFromPath", "tbToPath", "tbRename", "tbComment"});
}

TEST(SelectAll, EveryFieldOfTheTagDialog)
{
    QWidget browser;
    browser.show();
    frmTag dialog(&browser, kRepo + "Alpha/trunk/", -1, kRepo + "Alpha/Tags/", "Alpha");
    ASSERT_TRUE(dialog.findChild<EditFieldEx*>("tbToPath")->ReadOnly());
    SelectAllInEveryField(dialog, {"tbFromPath", "tbToPath", "tbComment"});
}
