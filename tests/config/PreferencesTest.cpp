/*
 * Tests the Preferences window over a freshly loaded settings object: which stored values each
 * control shows, when OK is enabled, what OK writes and in what form, what a reopened window
 * shows, that leaving without OK writes nothing, and how the button for the user's Subversion
 * config file reacts. Fields are changed by simulated typing and clicks so the window's change
 * tracking runs as for a user. Stored values outside the two radio choices, such as tool 7 or
 * layout 5, are shown as one of the choices. The prefix script is stored with CR LF line ends and
 * a final one but shown with LF.
 */
#include "ConfigWindowTest.h"
#include "config/frmPreferences.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {
// The default prefix as the field shows it, with its final line end.
const QString DefaultPrefixShown = QStringLiteral("export LC_CTYPE=en_US.UTF-8 LC_LOCALE=UTF8\n");

using Preset = std::function<void(Settings&)>;
using Edit = std::function<void(frmPreferences&)>;

QPushButton* Ok(frmPreferences& window) { return Control<QPushButton>(window, "btnOk"); }

// A click on a radio button checks it and unchecks the others in its group.
void Select(frmPreferences& window, const char* option) { Control<QRadioButton>(window, option)->click(); }

void Toggle(frmPreferences& window, const char* box) { Control<QCheckBox>(window, box)->click(); }

// Replaces a line field's text by typing, as the user does.
void Type(frmPreferences& window, const char* field, const QString& text)
{
    auto* line = Control<QLineEdit>(window, field);
    line->selectAll();
    // Delete on the selection empties the field through a key event, so the window sees the edit
    // as typed.
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
}

// Replaces a multi-line field's text by typing the lines, Return between them.
void TypeLines(frmPreferences& window, const char* field, const QStringList& lines)
{
    auto* area = Control<QPlainTextEdit>(window, field);
    area->selectAll();
    QTest::keyClick(area, Qt::Key_Delete);
    // Return goes only between lines; an empty list leaves the field empty.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(area, Qt::Key_Return);
        QTest::keyClicks(area, lines[i]);
    }
}

QString FieldText(frmPreferences& window, const char* field)
{
    return Control<QPlainTextEdit>(window, field)->toPlainText();
}

// Stored values other than the defaults.
void StoreCustomValues(Settings& settings)
{
    // Each value differs from the defaults: tool 0 is shown as the first choice, layout 1 as one
    // tags folder per product, and the CR LF prefix with LF line ends.
    settings.SetMacIgnoreTypes(QStringLiteral("APPL\nTEXT"));
    settings.SetComparisonTool(0);
    settings.SetPrefixScript(QStringLiteral("cd /tmp\r\nexport A=1\r\n"));
    settings.SetTagsFolderName(QStringLiteral("Releases"));
    settings.SetSmartTagsType(1);
    settings.SetDisableSmartTags(true);
}
}

class Preferences : public ConfigWindowTest {};

TEST_F(Preferences, OpensShowingTheStoredValuesWithOkDisabled)
{
    struct Case {
        const char* label;
        Preset setup;
        QString codes;
        const char* tool;
        QString prefix;
        QString tags;
        const char* layout;
        bool hidden;
    };
    // Tool 7 is shown as the second choice and layout 5 as one folder per product. Codes with CR
    // LF show with LF, and a prefix without a final line end shows with one added.
    const Case cases[] = {
        {"defaults", [](Settings&) {}, "", "optTextWrangler", DefaultPrefixShown, "Tags", "optTagsMany", false},
        {"custom", StoreCustomValues, "APPL\nTEXT", "optAppleFileMerge", "cd /tmp\nexport A=1\n", "Releases",
         "optTagsOne", true},
        {"values of other programs",
         [](Settings& s) {
             s.SetComparisonTool(7);
             s.SetSmartTagsType(5);
             s.SetMacIgnoreTypes(QStringLiteral("APPL\r\nTEXT"));
             s.SetPrefixScript(QStringLiteral("cd /tmp\nexport A=1"));
         },
         "APPL\nTEXT", "optTextWrangler", "cd /tmp\nexport A=1\n", "Tags", "optTagsOne", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new settings object for each case keeps the previous case's setup from carrying over;
        // Load reads from the temporary home.
        App().SettingsManager = std::make_unique<Settings>();
        Stored().Load();
        c.setup(Stored());
        frmPreferences window;
        EXPECT_EQ(window.windowTitle(), "Preferences");
        EXPECT_EQ(Control<QTabWidget>(window, "TabPanel1")->currentIndex(), 0);
        EXPECT_EQ(FieldText(window, "tbCodes"), c.codes);
        EXPECT_TRUE(Control<QRadioButton>(window, c.tool)->isChecked());
        EXPECT_EQ(FieldText(window, "tbPrefixScript"), c.prefix);
        EXPECT_EQ(Control<QLineEdit>(window, "tbTagsDirectoryNames")->text(), c.tags);
        EXPECT_TRUE(Control<QRadioButton>(window, c.layout)->isChecked());
        EXPECT_EQ(Control<QCheckBox>(window, "chkHideSmartTags")->isChecked(), c.hidden);
        // Whatever is stored, the window opens with nothing changed, so OK is disabled.
        EXPECT_FALSE(Ok(window)->isEnabled());
    }
}

TEST_F(Preferences, OkIsEnabledExactlyWhileSomethingDiffersTheNamesLetterCaseAside)
{
    struct Case {
        const char* label;
        Preset setup;
        Edit edit;
        bool enabled;
    };
    const Preset defaults = [](Settings&) {};
    // Codes and the tags name are compared without regard to letter case, but a trailing blank
    // counts. The prefix counts any difference, letter case or a missing last line end included. A
    // stored tool of 7 or layout of 5 is shown as a choice but not stored as one, so choosing the
    // other option enables OK.
    const Case cases[] = {
        {"nothing changed", defaults, [](frmPreferences&) {}, false},
        {"first tool chosen", defaults, [](frmPreferences& w) { Select(w, "optAppleFileMerge"); }, true},
        {"first tool chosen and back", defaults,
         [](frmPreferences& w) {
             Select(w, "optAppleFileMerge");
             Select(w, "optTextWrangler");
         },
         false},
        {"second tool chosen over stored 0", [](Settings& s) { s.SetComparisonTool(0); },
         [](frmPreferences& w) { Select(w, "optTextWrangler"); }, true},
        {"first tool chosen over stored 7", [](Settings& s) { s.SetComparisonTool(7); },
         [](frmPreferences& w) { Select(w, "optAppleFileMerge"); }, true},
        {"tags name, case only", defaults, [](frmPreferences& w) { Type(w, "tbTagsDirectoryNames", "tags"); }, false},
        {"tags name changed", defaults, [](frmPreferences& w) { Type(w, "tbTagsDirectoryNames", "Tag"); }, true},
        {"tags name with a blank", defaults, [](frmPreferences& w) { Type(w, "tbTagsDirectoryNames", "Tags "); }, true},
        {"one tags folder per product", defaults, [](frmPreferences& w) { Select(w, "optTagsOne"); }, true},
        {"per product and back", defaults,
         [](frmPreferences& w) {
             Select(w, "optTagsOne");
             Select(w, "optTagsMany");
         },
         false},
        {"many products over stored 1", [](Settings& s) { s.SetSmartTagsType(1); },
         [](frmPreferences& w) { Select(w, "optTagsMany"); }, true},
        {"many products over stored 5", [](Settings& s) { s.SetSmartTagsType(5); },
         [](frmPreferences& w) { Select(w, "optTagsMany"); }, true},
        {"hide box", defaults, [](frmPreferences& w) { Toggle(w, "chkHideSmartTags"); }, true},
        {"hide box twice", defaults,
         [](frmPreferences& w) {
             Toggle(w, "chkHideSmartTags");
             Toggle(w, "chkHideSmartTags");
         },
         false},
        {"type codes", defaults, [](frmPreferences& w) { TypeLines(w, "tbCodes", {"TEXT"}); }, true},
        {"type codes, case only", [](Settings& s) { s.SetMacIgnoreTypes(QStringLiteral("TEXT\nAPPL")); },
         [](frmPreferences& w) {
             TypeLines(w, "tbCodes", {"text", "appl"});
         },
         false},
        {"prefix line added", defaults,
         [](frmPreferences& w) { QTest::keyClicks(Control<QPlainTextEdit>(w, "tbPrefixScript"), "umask 022"); }, true},
        {"prefix, case only", defaults,
         [](frmPreferences& w) {
             TypeLines(w, "tbPrefixScript", {"EXPORT LC_CTYPE=EN_US.UTF-8 LC_LOCALE=utf8", ""});
         },
         true},
        {"prefix without its last line end", defaults,
         [](frmPreferences& w) { TypeLines(w, "tbPrefixScript", {"export LC_CTYPE=en_US.UTF-8 LC_LOCALE=UTF8"}); },
         true},
        {"prefix emptied", defaults, [](frmPreferences& w) { TypeLines(w, "tbPrefixScript", {}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new settings object for each case, as in the previous test.
        App().SettingsManager = std::make_unique<Settings>();
        Stored().Load();
        c.setup(Stored());
        frmPreferences window;
        // Shown so the typed keys and clicks reach the widgets.
        window.show();
        c.edit(window);
        EXPECT_EQ(Ok(window)->isEnabled(), c.enabled);
    }
}

TEST_F(Preferences, OkWritesTheChangedCodesAndToolAndAlwaysTheOtherFour)
{
    // Values that show in the fields in another form, so that a write of them can be seen.
    Stored().SetMacIgnoreTypes(QStringLiteral("APPL\r\nTEXT"));
    Stored().SetComparisonTool(7);
    Stored().SetSmartTagsType(5);
    Stored().SetPrefixScript(QStringLiteral("cd /tmp\nexport A=1"));
    frmPreferences window;
    RunModal(window, [&] {
        // A case-only change of the name alone leaves OK disabled, so the box is toggled as well
        // to enable it.
        Type(window, "tbTagsDirectoryNames", "tags");
        Toggle(window, "chkHideSmartTags");
        QTest::mouseClick(Ok(window), Qt::LeftButton);
    });
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Codes and tool were not edited, so their stored forms stay as they were: CR LF codes and
    // tool 7.
    EXPECT_EQ(Stored().MacIgnoreTypes(), "APPL\r\nTEXT");
    EXPECT_EQ(Stored().ComparisonTool(), 7);
    // The prefix is written even though unedited: "cd /tmp\nexport A=1" comes back with CR LF ends
    // and a final CR LF, and layout 5 comes back as 1.
    EXPECT_EQ(Stored().PrefixScript(), "cd /tmp\r\nexport A=1\r\n");
    EXPECT_EQ(Stored().TagsFolderName(), "tags");
    EXPECT_EQ(Stored().SmartTagsType(), 1);
    EXPECT_TRUE(Stored().DisableSmartTags());
}

TEST_F(Preferences, OkStoresEachEditInItsStoredForm)
{
    struct Case {
        const char* label;
        Preset setup;
        Edit edit;
        std::function<void(Settings&)> check;
    };
    const Preset defaults = [](Settings&) {};
    // Codes keep LF line ends and a trailing line end as typed, and each line becomes an entry of
    // the type list. The tags name keeps its blanks. The second layout choice is stored as 0 and
    // the first as 1. Prefix lines get CR LF ends with one added after the last line.
    const Case cases[] = {
        {"type codes on several lines", defaults,
         [](frmPreferences& w) {
             TypeLines(w, "tbCodes", {"APPL", "TEXT", ""});
         },
         [](Settings& s) {
             EXPECT_EQ(s.MacIgnoreTypes(), "APPL\nTEXT\n");
             EXPECT_TRUE(s.GetMacIgnoreTypes().Exists("APPL"));
             EXPECT_TRUE(s.GetMacIgnoreTypes().Exists("TEXT"));
         }},
        {"first tool", defaults, [](frmPreferences& w) { Select(w, "optAppleFileMerge"); },
         [](Settings& s) { EXPECT_EQ(s.ComparisonTool(), 0); }},
        {"second tool over stored 0", [](Settings& s) { s.SetComparisonTool(0); },
         [](frmPreferences& w) { Select(w, "optTextWrangler"); },
         [](Settings& s) { EXPECT_EQ(s.ComparisonTool(), 1); }},
        {"first tool over stored 7", [](Settings& s) { s.SetComparisonTool(7); },
         [](frmPreferences& w) { Select(w, "optAppleFileMerge"); },
         [](Settings& s) { EXPECT_EQ(s.ComparisonTool(), 0); }},
        {"tags name with blanks", defaults, [](frmPreferences& w) { Type(w, "tbTagsDirectoryNames", " My Tags "); },
         [](Settings& s) { EXPECT_EQ(s.TagsFolderName(), " My Tags "); }},
        {"per product layout", defaults, [](frmPreferences& w) { Select(w, "optTagsOne"); },
         [](Settings& s) { EXPECT_EQ(s.SmartTagsType(), 1); }},
        {"many products layout over stored 5", [](Settings& s) { s.SetSmartTagsType(5); },
         [](frmPreferences& w) { Select(w, "optTagsMany"); }, [](Settings& s) { EXPECT_EQ(s.SmartTagsType(), 0); }},
        {"prefix emptied", defaults, [](frmPreferences& w) { TypeLines(w, "tbPrefixScript", {}); },
         [](Settings& s) { EXPECT_EQ(s.PrefixScript(), ""); }},
        {"prefix without its last line end", defaults,
         [](frmPreferences& w) {
             TypeLines(w, "tbPrefixScript", {"cd /tmp", "export A=1"});
         },
         [](Settings& s) { EXPECT_EQ(s.PrefixScript(), "cd /tmp\r\nexport A=1\r\n"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        App().SettingsManager = std::make_unique<Settings>();
        Stored().Load();
        c.setup(Stored());
        frmPreferences window;
        RunModal(window, [&] {
            c.edit(window);
            QTest::mouseClick(Ok(window), Qt::LeftButton);
        });
        EXPECT_EQ(window.result(), QDialog::Accepted);
        // Checks the same settings object the window wrote to, without saving or reloading.
        c.check(Stored());
    }
}

TEST_F(Preferences, ReopenedAfterOkShowsTheWrittenValuesWithOkDisabled)
{
    {
        frmPreferences window;
        RunModal(window, [&] {
            TypeLines(window, "tbPrefixScript", {"cd /tmp", "export A=1"});
            TypeLines(window, "tbCodes", {"APPL", "TEXT"});
            Select(window, "optTagsOne");
            QTest::mouseClick(Ok(window), Qt::LeftButton);
        });
    }
    frmPreferences reopened;
    // The prefix comes back with LF and a final line end, while the codes stay as typed, without
    // one.
    EXPECT_EQ(FieldText(reopened, "tbPrefixScript"), "cd /tmp\nexport A=1\n");
    EXPECT_EQ(FieldText(reopened, "tbCodes"), "APPL\nTEXT");
    EXPECT_FALSE(Ok(reopened)->isEnabled());
}

TEST_F(Preferences, CancelEscapeAndTheCloseBoxWriteNothing)
{
    // Non-default stored values, so a write of any field shown would change what is checked after
    // each way out.
    StoreCustomValues(Stored());
    const std::function<void(frmPreferences&)> ways[] = {
        [](frmPreferences& w) { QTest::mouseClick(Control<QPushButton>(w, "PushButton1"), Qt::LeftButton); },
        [](frmPreferences& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](frmPreferences& w) { w.close(); },
    };
    for (const auto& way : ways) {
        frmPreferences window;
        RunModal(window, [&] {
            TypeLines(window, "tbCodes", {"ABCD"});
            Select(window, "optTextWrangler");
            TypeLines(window, "tbPrefixScript", {"umask 077"});
            Type(window, "tbTagsDirectoryNames", "Other");
            Select(window, "optTagsMany");
            Toggle(window, "chkHideSmartTags");
            way(window);
        });
        EXPECT_FALSE(window.isVisible());
        // Every value still matches StoreCustomValues after each way out.
        EXPECT_EQ(Stored().MacIgnoreTypes(), "APPL\nTEXT");
        EXPECT_EQ(Stored().ComparisonTool(), 0);
        EXPECT_EQ(Stored().PrefixScript(), "cd /tmp\r\nexport A=1\r\n");
        EXPECT_EQ(Stored().TagsFolderName(), "Releases");
        EXPECT_EQ(Stored().SmartTagsType(), 1);
        EXPECT_TRUE(Stored().DisableSmartTags());
    }
}

TEST_F(Preferences, EditConfigFileOpensTheUsersSubversionConfigFile)
{
    // The file is placed under the temporary HOME, and an empty file is enough.
    const QString config = Home() + QStringLiteral("/.subversion/config");
    QDir().mkpath(Home() + QStringLiteral("/.subversion"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    frmPreferences window;
    // The fixture records the opened path instead of opening it, and no message is shown on
    // success.
    QTest::mouseClick(Control<QPushButton>(window, "PushButton2"), Qt::LeftButton);
    EXPECT_EQ(OpenedFiles, QStringList{config});
    EXPECT_TRUE(Messages.isEmpty());

    // With the recorded opener reporting failure, the window reports that the file could not be
    // opened.
    OpenerSucceeds = false;
    QTest::mouseClick(Control<QPushButton>(window, "PushButton2"), Qt::LeftButton);
    EXPECT_EQ(Messages, QStringList{"Your Subversion config file could not be opened."});
}

TEST_F(Preferences, EditConfigFileWithoutTheFileShowsAMessageAndKeepsTheEdits)
{
    // A folder at the config path is not taken as the file, so the window reports it missing and
    // never calls the opener.
    QDir().mkpath(Home() + QStringLiteral("/.subversion/config")); // a folder is no config file
    frmPreferences window;
    bool stillOpen = false;
    RunModal(window, [&] {
        Toggle(window, "chkHideSmartTags");
        QTest::mouseClick(Control<QPushButton>(window, "PushButton2"), Qt::LeftButton);
        // Read inside the modal loop: after the message the window is still open, and the earlier
        // edit and the enabled OK are kept.
        stillOpen = window.isVisible();
        EXPECT_TRUE(Ok(window)->isEnabled());
        EXPECT_TRUE(Control<QCheckBox>(window, "chkHideSmartTags")->isChecked());
        // Rejecting ends the modal loop that RunModal waits on.
        window.reject();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(OpenedFiles.isEmpty());
    EXPECT_EQ(Messages, QStringList{"Your Subversion config file could not be found."});
}
