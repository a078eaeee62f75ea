/*
 * Tests the Edit Working Copy window over one stored working copy: user ann, a password with
 * non-ASCII letters and blanks, and the ignored directory Build. Each test builds the window on
 * the fixture's root and shell and changes its fields by simulated typing and clicks, so the
 * window reacts as it would to a user. It then checks the root, the enciphered password in the
 * root's settings entry and, where it matters, the settings file reloaded from disk. Modal runs go
 * through RunModal, whose script must end the window.
 */
#include "ConfigWindowTest.h"
#include "config/frmEditRoot.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "engine/XmlUtilities.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {
// Non-ASCII letters and blanks make a clear-text copy easy to find, and also test that the
// password survives enciphering.
const QString StoredPassword = QStringLiteral("Sesame-öffne-dich 42");

using Edit = std::function<void(frmEditRoot&)>;

QPushButton* Ok(frmEditRoot& window) { return Control<QPushButton>(window, "btnOk"); }

// Selecting all and pressing Delete before typing empties the field through key events, so the
// window's change handling runs as for a user.
void Type(frmEditRoot& window, const char* field, const QString& text)
{
    auto* line = Control<QLineEdit>(window, field);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
}

// Return goes between lines and not after the last: {"Build", "dist"} gives "Build\ndist", and an
// empty list leaves the field empty.
void TypeNames(frmEditRoot& window, const QStringList& lines)
{
    auto* area = Control<QPlainTextEdit>(window, "tbDirectoryIgnores");
    area->selectAll();
    QTest::keyClick(area, Qt::Key_Delete);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, lines[i]);
    }
}

// Each click flips the box, so two clicks return it to the stored value.
void ToggleRootOption(frmEditRoot& window) { Control<QCheckBox>(window, "chkRootIsSameAsWorking")->click(); }

// Every text the window shows: captions, field contents as displayed, the title.
QStringList VisibleTexts(frmEditRoot& window)
{
    // The title comes first; line fields give their displayed text, so a password field adds only
    // its mask.
    QStringList texts{window.windowTitle()};
    for (auto* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (auto* field : window.findChildren<QLineEdit*>())
        texts << field->displayText();
    for (auto* area : window.findChildren<QPlainTextEdit*>())
        texts << area->toPlainText();
    for (auto* button : window.findChildren<QAbstractButton*>())
        texts << button->text();
    return texts;
}
}

class EditRoot : public ConfigWindowTest {
protected:
    void SetUp() override
    {
        // The base setup must run first, since it creates the temporary home and the fresh
        // settings that the root is added to.
        ConfigWindowTest::SetUp();
        Shell = std::make_unique<SubVersionShell>(App().Log, Stored());
        Root = Stored().AddLocalPath(FolderItem(Home() + QStringLiteral("/work/project")), QStringLiteral("ann"),
                                     StoredPassword);
        Root->SetHardIgnoredDirectoriesText(QStringLiteral("Build"));
        // Writes the root into its settings entry, so the entry's cipher text exists before any
        // test compares it.
        Stored().UpdateLocalPath(*Root);
    }

    // The enciphered password of the working copy's entry; a new nonce each time the entry is rewritten.
    QString EntryCipherText() const
    {
        // Returns an empty string when the entry has no NewStylePassword node.
        return Utilities::GetNamedNodeValue(Root->SettingsNode, QStringLiteral("NewStylePassword"), QString());
    }

    // The working copy as the settings file gives it back after a save.
    std::shared_ptr<LocalRoot> SavedAndReloaded()
    {
        // Saves, then loads the file into a separate Settings object, so the values returned come
        // from disk and not from the live object.
        Stored().Save();
        Settings reloaded;
        reloaded.Load();
        const ObjectArray<LocalRoot> roots = reloaded.GetLocalPaths();
        EXPECT_EQ(roots.Count(), 1);
        // Exactly one working copy is expected; otherwise null is returned and the caller's ASSERT
        // stops the case.
        return roots.Count() == 1 ? roots.GetAt(0) : nullptr;
    }

    std::unique_ptr<SubVersionShell> Shell;
    std::shared_ptr<LocalRoot> Root;
};

TEST_F(EditRoot, OpensShowingTheStoredValuesButNeverThePassword)
{
    // Set before the window is built, since the window shows the stored value when it opens.
    Root->RootIsSameAsWorkingCopy = true;
    frmEditRoot window(Root, *Shell);
    EXPECT_EQ(window.windowTitle(), "Edit Working Copy");
    EXPECT_EQ(Control<QTabWidget>(window, "TabPanel1")->currentIndex(), 0);
    EXPECT_EQ(Control<QLineEdit>(window, "tbUsername")->text(), "ann");
    EXPECT_EQ(Control<QLineEdit>(window, "tbPassword")->text(), "");
    EXPECT_EQ(Control<QLineEdit>(window, "tbPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Control<QPlainTextEdit>(window, "tbDirectoryIgnores")->toPlainText(), "Build");
    EXPECT_TRUE(Control<QCheckBox>(window, "chkRootIsSameAsWorking")->isChecked());
    // Nothing differs yet, so OK starts disabled.
    EXPECT_FALSE(Ok(window)->isEnabled());
    // The stored password appears in no visible text, the empty password field included.
    for (const QString& text : VisibleTexts(window))
        EXPECT_FALSE(text.contains(StoredPassword)) << text.toStdString();

    // A typed password shows masked.
    Type(window, "tbPassword", QStringLiteral("typed secret"));
    const QString shown = Control<QLineEdit>(window, "tbPassword")->displayText();
    // "typed secret" has 12 characters, so the mask has one character for each typed one.
    EXPECT_EQ(shown.size(), 12);
    EXPECT_FALSE(shown.contains(QStringLiteral("secret")));
}

TEST_F(EditRoot, OkIsEnabledExactlyWhileSomethingDiffersTheUserNamesLetterCaseAside)
{
    struct Case {
        const char* label;
        Edit edit;
        bool enabled;
    };
    // The user name is compared without regard to letter case, but directory names are compared as
    // typed, so "build" over "Build" counts as a change. A password typed and then erased counts
    // as no change, and so does the option toggled twice.
    const Case cases[] = {
        {"nothing changed", [](frmEditRoot&) {}, false},
        {"user name, case only", [](frmEditRoot& w) { Type(w, "tbUsername", "ANN"); }, false},
        {"user name changed", [](frmEditRoot& w) { Type(w, "tbUsername", "bob"); }, true},
        {"password typed", [](frmEditRoot& w) { Type(w, "tbPassword", "x"); }, true},
        {"password typed and deleted",
         [](frmEditRoot& w) {
             Type(w, "tbPassword", "x");
             QTest::keyClick(Control<QLineEdit>(w, "tbPassword"), Qt::Key_Backspace);
         },
         false},
        {"directory name, case only", [](frmEditRoot& w) { TypeNames(w, {"build"}); }, true},
        {"directory name added",
         [](frmEditRoot& w) {
             TypeNames(w, {"Build", "dist"});
         },
         true},
        {"root option", ToggleRootOption, true},
        {"root option twice",
         [](frmEditRoot& w) {
             ToggleRootOption(w);
             ToggleRootOption(w);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh window for each case; the root is left unchanged because no case presses OK.
        frmEditRoot window(Root, *Shell);
        // Shown so that typed keys and clicks reach the widgets.
        window.show();
        c.edit(window);
        EXPECT_EQ(Ok(window)->isEnabled(), c.enabled);
    }
}

TEST_F(EditRoot, OkStoresTheChangedGroupsInTheWorkingCopyAndItsEntry)
{
    struct Case {
        const char* label;
        Edit edit;
        QString userName;
        QString password;
        QString names;
        bool rootOption;
    };
    // The user name changed without a password empties the password, while a case-only name change
    // with a new password stores "ANN". The option alone keeps the stored password. Directory text
    // is stored exactly as typed, blanks and empty lines included.
    const Case cases[] = {
        {"user name without a password: the password is emptied", [](frmEditRoot& w) { Type(w, "tbUsername", "bob"); },
         "bob", "", "Build", false},
        {"password only", [](frmEditRoot& w) { Type(w, "tbPassword", "n3w pass"); }, "ann", "n3w pass", "Build", false},
        {"user name case with a password",
         [](frmEditRoot& w) {
             Type(w, "tbUsername", "ANN");
             Type(w, "tbPassword", "n3w pass");
         },
         "ANN", "n3w pass", "Build", false},
        {"root option only: the password stays", ToggleRootOption, "ann", StoredPassword, "Build", true},
        {"directory case with the root option: the case is stored",
         [](frmEditRoot& w) {
             TypeNames(w, {"build"});
             ToggleRootOption(w);
         },
         "ann", StoredPassword, "build", true},
        {"user name and directory names",
         [](frmEditRoot& w) {
             Type(w, "tbUsername", "bob");
             TypeNames(w, {"Build", "  dist ", "", "node_modules"});
         },
         "bob", "", "Build\n  dist \n\nnode_modules", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from the same stored state, because OK in the previous case changed the
        // root and its entry.
        Root->UserName = QStringLiteral("ann");
        Root->Password = StoredPassword;
        Root->SetHardIgnoredDirectoriesText(QStringLiteral("Build"));
        Root->RootIsSameAsWorkingCopy = false;
        Stored().UpdateLocalPath(*Root);
        // Captured so the check after OK can show that the entry was written again.
        const QString cipherBefore = EntryCipherText();

        frmEditRoot window(Root, *Shell);
        RunModal(window, [&] {
            c.edit(window);
            // Pressing OK is what ends the modal loop here.
            QTest::mouseClick(Ok(window), Qt::LeftButton);
        });
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(Root->UserName, c.userName);
        EXPECT_EQ(Root->Password, c.password);
        EXPECT_EQ(Root->HardIgnoredDirectoriesText(), c.names);
        EXPECT_EQ(Root->RootIsSameAsWorkingCopy, c.rootOption);
        // Each rewrite uses a new nonce, so the cipher text changes even when the password stays
        // the same, which shows the entry was written.
        EXPECT_NE(EntryCipherText(), cipherBefore);

        // The same four values must also come back from the saved file.
        const auto saved = SavedAndReloaded();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->UserName, c.userName);
        EXPECT_EQ(saved->Password, c.password);
        EXPECT_EQ(saved->HardIgnoredDirectoriesText(), c.names);
        EXPECT_EQ(saved->RootIsSameAsWorkingCopy, c.rootOption);
    }
}

TEST_F(EditRoot, DirectoryNamesAreTheTrimmedNonEmptyLines)
{
    frmEditRoot window(Root, *Shell);
    RunModal(window, [&] {
        TypeNames(window, {"Build", "  dist ", "", "node_modules"});
        QTest::mouseClick(Ok(window), Qt::LeftButton);
    });
    // The set holds the trimmed non-empty lines, with "  dist " as "dist" and the empty line
    // dropped, while the stored text keeps the lines as typed.
    EXPECT_EQ(Root->HardIgnoredDirectories.Keys(), (QSet<QString>{"Build", "dist", "node_modules"}));
}

TEST_F(EditRoot, CancelEscapeAndTheCloseBoxChangeNothing)
{
    // The three ways out without OK: the cancel button, Escape and closing the window.
    const std::function<void(frmEditRoot&)> ways[] = {
        [](frmEditRoot& w) { QTest::mouseClick(Control<QPushButton>(w, "PushButton1"), Qt::LeftButton); },
        [](frmEditRoot& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](frmEditRoot& w) { w.close(); },
    };
    for (const auto& way : ways) {
        // An unchanged cipher text after each way out shows the entry was not written again.
        const QString cipherBefore = EntryCipherText();
        frmEditRoot window(Root, *Shell);
        RunModal(window, [&] {
            Type(window, "tbUsername", "bob");
            Type(window, "tbPassword", "other");
            TypeNames(window, {"dist"});
            ToggleRootOption(window);
            way(window);
        });
        // Each way out ends the modal loop and hides the window, with every field edited
        // beforehand.
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(Root->UserName, "ann");
        EXPECT_EQ(Root->Password, StoredPassword);
        EXPECT_EQ(Root->HardIgnoredDirectoriesText(), "Build");
        EXPECT_FALSE(Root->RootIsSameAsWorkingCopy);
        EXPECT_EQ(EntryCipherText(), cipherBefore);
    }
}

TEST_F(EditRoot, TheTypedPasswordReachesNeitherTheSettingsFileNorTheLogInClear)
{
    const QString password = QStringLiteral("Passwort-7 with spaces");
    frmEditRoot window(Root, *Shell);
    RunModal(window, [&] {
        Type(window, "tbPassword", password);
        QTest::mouseClick(Ok(window), Qt::LeftButton);
    });
    Stored().Save();
    QFile file(Settings::FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The password must not be in the file in clear UTF-8 or Base64, and neither may the old
    // stored password.
    for (const QByteArray& form : {password.toUtf8(), password.toUtf8().toBase64(), StoredPassword.toUtf8()})
        EXPECT_FALSE(saved.contains(form)) << form.toStdString();
    // The log kept by App() must not contain the typed password either.
    for (const QString& entry : App().Log.Items())
        EXPECT_FALSE(entry.contains(password));
    const auto savedRoot = SavedAndReloaded();
    ASSERT_TRUE(savedRoot);
    // The reloaded root gives back the typed password, so it was stored in enciphered form and not
    // dropped.
    EXPECT_EQ(savedRoot->Password, password);
}
