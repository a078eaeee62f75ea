/*
 * Tests frmSubversionNotFound on its own: the folder it is given and its title, how OK, Return,
 * Cancel, Escape and closing set ModalResult and SubversionPath, the download link going through
 * the SetUrlOpener hook, and that its layout fits its texts. Each script is queued on a zero timer
 * before ShowModal, so it runs inside the modal loop.
 */
#include "config/frmSubversionNotFound.h"
#include "framework/system/OpenUrl.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
template <typename T>
T* Control(frmSubversionNotFound& dialog, const char* name)
{
    // EXPECT rather than ASSERT, so a missing control is reported by name and null is returned.
    auto* control = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Shows the dialog modally and runs `script` inside its modal loop.
void RunModal(frmSubversionNotFound& dialog, std::function<void()> script)
{
    QTimer::singleShot(0, &dialog, std::move(script));
    dialog.ShowModal();
}

void TypeAndPressOk(frmSubversionNotFound& dialog, const QString& text)
{
    RunModal(dialog, [&] {
        auto* field = Control<QLineEdit>(dialog, "tbUnixPathToSubversion");
        // Select-all plus Delete clears the pre-filled text through the keyboard, as a user would.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
        QTest::mouseClick(Control<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
    });
}
}

TEST(SubversionNotFoundDialog, ShowsTheFolderPassedIn)
{
    frmSubversionNotFound dialog(QStringLiteral("/usr/bin/"));
    EXPECT_EQ(Control<QLineEdit>(dialog, "tbUnixPathToSubversion")->text(), "/usr/bin/");
    EXPECT_EQ(dialog.windowTitle(), "Subversion was not found");
    EXPECT_FALSE(dialog.ModalResult);
}

TEST(SubversionNotFoundDialog, OkHandsBackTheTypedFolderEndingWithSlash)
{
    struct Case {
        QString typed;
        QString result;
    };
    // Only a missing final slash is added: "" becomes "/", " /opt/svn bin " keeps its spaces and
    // gains "/", and "/usr/bin//" is left as it is.
    const Case cases[] = {
        {"/usr/bin", "/usr/bin/"},    {"/usr/bin/", "/usr/bin/"}, {"", "/"}, {" /opt/svn bin ", " /opt/svn bin /"},
        {"/usr/bin//", "/usr/bin//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        frmSubversionNotFound dialog(QStringLiteral("/usr/bin/"));
        TypeAndPressOk(dialog, c.typed);
        EXPECT_TRUE(dialog.ModalResult);
        EXPECT_EQ(dialog.SubversionPath, c.result);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(SubversionNotFoundDialog, ReturnKeyPressesOk)
{
    frmSubversionNotFound dialog(QStringLiteral("/opt/local/bin"));
    // Return with no edit accepts the pre-filled "/opt/local/bin" and gives "/opt/local/bin/".
    RunModal(dialog, [&] { QTest::keyClick(Control<QLineEdit>(dialog, "tbUnixPathToSubversion"), Qt::Key_Return); });
    EXPECT_TRUE(dialog.ModalResult);
    EXPECT_EQ(dialog.SubversionPath, "/opt/local/bin/");
}

TEST(SubversionNotFoundDialog, CancelOrClosingLeavesResultFalseAndFolderUnchanged)
{
    // Cancel button, Escape key, and closing the window.
    const std::function<void(frmSubversionNotFound&)> ways[] = {
        [](frmSubversionNotFound& d) { QTest::mouseClick(Control<QPushButton>(d, "PushButton1"), Qt::LeftButton); },
        [](frmSubversionNotFound& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](frmSubversionNotFound& d) { d.close(); },
    };
    for (const auto& way : ways) {
        frmSubversionNotFound dialog(QStringLiteral("/usr/bin/"));
        RunModal(dialog, [&] {
            QTest::keyClicks(Control<QLineEdit>(dialog, "tbUnixPathToSubversion"), QStringLiteral("typed"));
            way(dialog);
        });
        EXPECT_FALSE(dialog.ModalResult);
        // The typed text is discarded, and SubversionPath stays at the folder passed in.
        EXPECT_EQ(dialog.SubversionPath, "/usr/bin/");
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(SubversionNotFoundDialog, ClickingTheAddressOpensItAndLeavesTheDialogOpen)
{
    QStringList opened;
    // The hook records the address instead of opening it; the empty opener at 855 restores the
    // default.
    SetUrlOpener([&](const QString& address) { opened << address; });
    frmSubversionNotFound dialog(QStringLiteral("/usr/bin/"));
    bool stillOpen = false;
    RunModal(dialog, [&] {
        auto* link = Control<QLabel>(dialog, "StaticText4");
        QTest::mouseClick(link, Qt::LeftButton);
        stillOpen = dialog.isVisible();
        // The link left the dialog open, so reject ends the modal loop.
        dialog.reject();
    });
    SetUrlOpener({});
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), frmSubversionNotFound::DownloadPage);
    EXPECT_EQ(Control<QLabel>(dialog, "StaticText4")->text(), frmSubversionNotFound::DownloadPage);
    EXPECT_TRUE(opened.first().startsWith("https://"));
}

TEST(SubversionNotFoundDialog, EveryTextFitsItsControl)
{
    frmSubversionNotFound dialog(QStringLiteral("/usr/bin/"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, Waiting::kHangGuardMs));
    for (auto* label : dialog.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Word-wrapped labels are checked by the height they need at their width, the others by
        // their width.
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        else
            EXPECT_GE(label->width(), label->sizeHint().width());
    }
    for (auto* button : dialog.findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_GE(dialog.width(), 455);
    // Growing the window moves no control.
    const QRect okBefore = Control<QPushButton>(dialog, "btnOk")->geometry();
    // processEvents lets the layout apply the new size before OK's geometry is compared.
    dialog.resize(dialog.width() + 200, dialog.height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(Control<QPushButton>(dialog, "btnOk")->geometry(), okBefore);
}
