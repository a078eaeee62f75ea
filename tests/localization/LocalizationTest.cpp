#include "app/localization/Localization.h"
#include "framework/system/LocalizedText.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace {

struct TextEntry {
    QString name;
    QString english;
    QString (*getter)();
};

const std::vector<TextEntry>& AllTexts()
{
    static const std::vector<TextEntry> texts = {
#define LOCALIZATION_TEXT(name, english) {QStringLiteral(#name), QStringLiteral(english), &Localization::name},
#include "app/localization/LocalizationTexts.inc"
#undef LOCALIZATION_TEXT
    };
    return texts;
}

struct LookupCall {
    QString key;
    QString defaultText;
};

// The getters keep their first answer for the whole process, so this is the one test of this
// program that calls them: it sees every text in its not yet fetched state.
TEST(Localization, EachTextIsLookedUpOnceUnderItsOwnKeyWithItsEnglishDefault)
{
    ASSERT_EQ(AllTexts().size(), 182u);
    QSet<QString> names;
    for (const auto& entry : AllTexts())
        names.insert(entry.name);
    EXPECT_EQ(names.size(), 182);

    std::vector<LookupCall> calls;
    SetLocalizedTextLookup([&calls](const QString& key, const QString& defaultText) {
        calls.push_back({key, defaultText});
        return key == u"Localization.CommitButtonText" ? QStringLiteral("Übertragen") : defaultText;
    });
    for (const auto& entry : AllTexts())
        entry.getter();
    ASSERT_EQ(calls.size(), AllTexts().size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].key, "Localization." + AllTexts()[i].name);
        EXPECT_EQ(calls[i].defaultText, AllTexts()[i].english);
    }

    // A translation of one text leaves a text of equal English wording under another key alone.
    EXPECT_EQ(Localization::CommitButtonText(), QStringLiteral("Übertragen"));
    EXPECT_EQ(Localization::frmCommit_Title(), QStringLiteral("Commit"));
    // Untranslated texts answer their English wording exactly.
    EXPECT_EQ(Localization::FollowingExistsAtLocation(),
              QStringLiteral("The following file or folder allready exists at that location: "));
    EXPECT_EQ(Localization::CutMenuText(), QStringLiteral("Cu&t"));
    EXPECT_EQ(Localization::Items(), QStringLiteral("#1 items"));
    EXPECT_EQ(Localization::UnexpectedError(),
              QStringLiteral("Unexpected problem was encountered, please report this to Quenmark Software with "
                             "details on what caused it."));
    EXPECT_EQ(Localization::nonversioned(), QStringLiteral("non-versioned"));

    // A later change of language reaches no text already fetched, and no getter looks up again.
    calls.clear();
    SetLocalizedTextLookup([&calls](const QString& key, const QString&) {
        calls.push_back({key, {}});
        return QStringLiteral("translated");
    });
    for (const auto& entry : AllTexts())
        EXPECT_EQ(entry.getter(), entry.name == u"CommitButtonText" ? QStringLiteral("Übertragen") : entry.english);
    EXPECT_TRUE(calls.empty());
    SetLocalizedTextLookup({});
}

// Every text is shown somewhere: a source of the program outside the table names its getter.
TEST(Localization, EveryTextHasAUserInTheProgram)
{
    const QString top = QStringLiteral(VORLANE_SOURCE_DIR);
    const QStringList table = {top + "/app/localization/Localization.h", top + "/app/localization/Localization.cpp"};
    QString program;
    for (const char* folder : {"app", "engine", "mainwindow", "dialogs", "repobrowser", "config", "framework"}) {
        QDirIterator sources(top + "/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            QFile source(sources.next());
            if (table.contains(source.fileName()))
                continue;
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
            program += QString::fromUtf8(source.readAll());
        }
    }
    ASSERT_TRUE(program.contains("Localization::OK()")) << "the program's sources are read";
    for (const auto& entry : AllTexts())
        EXPECT_TRUE(program.contains(QRegularExpression("\\bLocalization::" + entry.name + "\\b")))
            << entry.name.toStdString() << " is never shown";
}

TEST(Localization, StandardLookupAnswersTheDefault)
{
    EXPECT_EQ(LocalizedText(QStringLiteral("Localization.Nothing"), QStringLiteral("Default")),
              QStringLiteral("Default"));
}

struct FillCase {
    const char* text;
    std::vector<QString> values;
    const char* expected;
};

TEST(Localization, FillPutsEachValueAtTheFirstOccurrenceOfItsPlaceholder)
{
    const std::vector<FillCase> cases = {
        {"#1 items", {"0"}, "0 items"},
        {"Path #1 is already locked by user #2 in filesystem #3",
         {"'/trunk/a.txt'", "'bob'", "'/srv/repo/db'"},
         "Path '/trunk/a.txt' is already locked by user 'bob' in filesystem '/srv/repo/db'"},
        // A value holding a later placeholder is not filled again.
        {"#1 was successfully locked by user #2.",
         {"'#2 draft'", "'bob'"},
         "'#2 draft' was successfully locked by user 'bob'."},
        {"Path #1 is already locked by user #2 in filesystem #3",
         {"'#3'", "'#1'", "'fs'"},
         "Path '#3' is already locked by user '#1' in filesystem 'fs'"},
        // Only the first occurrence of a placeholder is filled; one without a value stays.
        {"#1 and #1", {"a"}, "a and #1"},
        {"#2 before #1", {"one", "two"}, "two before one"},
        {"#1 of #2", {"only"}, "only of #2"},
        {"no placeholder", {"x"}, "no placeholder"},
        {"#", {"x"}, "#"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QString filled;
        switch (c.values.size()) {
        case 1:
            filled = Localization::Fill(text, c.values[0]);
            break;
        case 2:
            filled = Localization::Fill(text, c.values[0], c.values[1]);
            break;
        default:
            filled = Localization::Fill(text, c.values[0], c.values[1], c.values[2]);
            break;
        }
        EXPECT_EQ(filled, QString::fromUtf8(c.expected)) << c.text;
    }
}

}
