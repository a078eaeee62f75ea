// The commit dialog on real working copies: the change list, its ticks, and commits checked with svn log.
#include "DialogTestSupport.h"
#include "app/App.h"
#include "app/localization/Localization.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
#include "tests/support/BusyWindowStopper.h"
#include "tests/support/LongMessage.h"
#include "tests/support/MessageBoxOnScreen.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A row as the tests compare it: name, status text, letter, level, ticked, italics.
QString Describe(const QTreeWidgetItem* row)
{
    return QStringList{row->text(0),
                       row->text(1),
                       row->text(2),
                       row->text(4),
                       row->checkState(0) == Qt::Checked ? "ticked" : "-",
                       row->font(0).italic() ? "italic" : "-"}
        .join(" | ");
}

QTreeWidget* List(frmCommit& dialog) { return dialog.findChild<QTreeWidget*>("lstUpdateList"); }
QPushButton* Ok(frmCommit& dialog) { return dialog.findChild<QPushButton*>("btnOk"); }

QTreeWidgetItem* Row(frmCommit& dialog, const QString& name)
{
    QTreeWidget* list = List(dialog);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == name)
            return list->topLevelItem(i);
    }
    ADD_FAILURE() << "no row " << name.toStdString();
    return nullptr;
}

QStringList Ticked(frmCommit& dialog)
{
    QStringList names;
    QTreeWidget* list = List(dialog);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            names.append(list->topLevelItem(i)->text(0));
    }
    return names;
}

// Clicks the row's check box as the user does, with the given keys held.
void ClickCheckBox(frmCommit& dialog, const QString& name, Qt::KeyboardModifiers keys = {})
{
    QTreeWidget* list = List(dialog);
    QTreeWidgetItem* row = Row(dialog, name);
    ASSERT_TRUE(row);
    list->scrollToItem(row);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(list->model()->index(list->indexOfTopLevelItem(row), 0));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, box.center());
}

// Presses OK; the output window then runs the commit over the dialog, and its OK is pressed
// once the run has ended. Answers whether the output window was seen.
bool CommitWithOk(frmCommit& dialog)
{
    bool outputSeen = false;
    QTimer pressOk;
    QObject::connect(&pressOk, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* output = dynamic_cast<frmUpdateList*>(window);
            auto* ok = output ? output->findChild<QPushButton*>("btnOk") : nullptr;
            if (output && output->isVisible() && ok->isEnabled()) {
                outputSeen = true;
                ok->click();
            }
        }
    });
    pressOk.start(20);
    QTest::mouseClick(Ok(dialog), Qt::LeftButton);
    return outputSeen;
}

// The paths of the newest revision, each after its action letter, sorted; and its message.
QStringList ChangedPaths(const SvnFixture& svn, QString* message = nullptr)
{
    QDomDocument log;
    EXPECT_TRUE(log.setContent(svn.Svn({"log", "-v", "--xml", "-r", "HEAD", svn.WorkingCopy()})));
    QStringList changed;
    const QDomNodeList paths = log.elementsByTagName("path");
    for (int i = 0; i < paths.count(); ++i)
        changed.append(paths.at(i).toElement().attribute("action") + u' ' + paths.at(i).toElement().text());
    changed.sort();
    if (message)
        *message = log.elementsByTagName("msg").at(0).toElement().text();
    return changed;
}

// The paths of the rows with the letter, ticked, in row order.
QStringList TickedPaths(frmCommit& dialog, const QString& letter)
{
    QStringList paths;
    QTreeWidget* list = List(dialog);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked && row->text(2) == letter)
            paths.append(row->text(3));
    }
    return paths;
}

// Clicks the check boxes whose state differs, so that exactly the named rows are ticked.
void TickOnly(frmCommit& dialog, const QStringList& names)
{
    QTreeWidget* list = List(dialog);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        if ((row->checkState(0) == Qt::Checked) != names.contains(row->text(0)))
            ClickCheckBox(dialog, row->text(0));
    }
    ASSERT_EQ(Ticked(dialog), names);
}

// The debug log's entries of svn runs of the subcommand (the asynchronous ones begin with a line
// end), each as its command line and its output lines.
QList<QStringList> LoggedRuns(const QString& subcommand)
{
    QList<QStringList> runs;
    for (const QString& entry : App().Log.Items()) {
        const QString text = entry.startsWith(u'\n') ? entry.mid(1) : entry;
        const QString line = text.section(u'\n', 0, 0);
        if (line.contains(" " + subcommand + " --non-interactive "))
            runs.append(QStringList{line} + text.section(u'\n', 1).split(u'\r', Qt::SkipEmptyParts));
    }
    return runs;
}

// The paths that svn's notification lines ("A  path", "D  path") of a logged run name, in order.
QStringList NotifiedPaths(const QStringList& run)
{
    QStringList paths;
    for (const QString& line : run.mid(1))
        if (line.size() > 10 && (line[0] == u'A' || line[0] == u'D') && line[1] == u' ')
            paths.append(line.mid(10));
    return paths;
}

class Commit : public ::testing::Test {
protected:
    Commit()
    {
        SetMsgBoxPresenter([this](const QString& text) { messages.append(text); });
        root.SetHardIgnoredDirectoriesText("CVS");
    }
    ~Commit() override { SetMsgBoxPresenter({}); }

    QString Wc(const QString& relative) const { return svn.WorkingCopy() + u'/' + relative; }

    // A working copy with every kind of change: modified (one a versioned dot-file), deleted,
    // missing, added, not versioned, ignored by svn, and a non-versioned folder with nested content,
    // a hidden file, a hard-ignored folder, a file of a hard-ignored name and a link back to itself.
    void MakeChanges()
    {
        for (const char* file : {"mod.txt", "del.txt", "miss.txt", ".dotted"})
            svn.WriteFile(file, "base\n");
        svn.CommitAll("base");
        svn.WriteFile("mod.txt", "changed\n");
        svn.WriteFile(".dotted", "changed\n");
        svn.Svn({"delete", Wc("del.txt")});
        QFile::remove(Wc("miss.txt"));
        svn.WriteFile("added.txt", "added\n");
        svn.Svn({"add", Wc("added.txt")});
        svn.WriteFile("new.txt", "new\n");
        svn.WriteFile("build.o", "ignored by svn's default patterns\n");
        svn.WriteFile("newdir/a.txt", "a\n");
        svn.WriteFile("newdir/sub/b.txt", "b\n");
        svn.WriteFile("newdir/sub/CVS", "a file, not a folder\n");
        svn.WriteFile("newdir/.hidden", "h\n");
        svn.WriteFile("newdir/CVS/Entries", "e\n");
        QFile::link(Wc("newdir"), Wc("newdir/sub/loop"));
    }

    SvnFixture svn;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    LocalRoot root{FolderItem(svn.WorkingCopy()), QString(), QString()};
    QStringList messages;
};

} // namespace

TEST_F(Commit, ListsTheChangesWithNonversionedFoldersDepthFirst)
{
    MakeChanges();
    frmCommit dialog(svn.WorkingCopy(), shell, root);
    dialog.show();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    QStringList rows;
    QTreeWidget* list = List(dialog);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(Describe(list->topLevelItem(i)));
    // The status query's order, each non-versioned folder followed by its content, depth first.
    const QStringList expected = {
        ".dotted | modified | M |  | ticked | -",
        "added.txt | non-versioned | A |  | ticked | -",
        "del.txt | missing / will be deleted | D |  | ticked | italic",
        "miss.txt | missing / will be deleted | ! |  | - | italic",
        "mod.txt | modified | M |  | ticked | -",
        "new.txt | non-versioned | ? |  | - | -",
        "newdir | non-versioned | ? | 0 | - | -",
        "a.txt | non-versioned | ? | 1 | - | -",
        "sub | non-versioned | ? | 1 | - | -",
        "CVS | non-versioned | ? | 2 | - | -",
        "b.txt | non-versioned | ? | 2 | - | -",
        "loop | non-versioned | ? | 2 | - | -",
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Row(dialog, "newdir")->text(3), Wc("newdir"));
    EXPECT_EQ(Row(dialog, "b.txt")->text(3), Wc("newdir/sub/b.txt"));
    for (int column : {2, 3, 4})
        EXPECT_TRUE(list->isColumnHidden(column));
    EXPECT_TRUE(Ok(dialog)->isEnabled());
    dialog.findChild<QPlainTextEdit*>("tbComment")->setPlainText("Fix the parser\n\nAnd tidy up.");
    DialogTest::SaveScreenshot(dialog, "commit-dialog");
}

TEST_F(Commit, TicksSpreadThroughNonversionedFolders)
{
    MakeChanges();
    frmCommit dialog(svn.WorkingCopy(), shell, root);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, Waiting::kHangGuardMs));
    const QStringList versioned = {".dotted", "added.txt", "del.txt", "mod.txt"};

    ClickCheckBox(dialog, "b.txt");
    EXPECT_EQ(Ticked(dialog), (versioned + QStringList{"newdir", "sub", "b.txt"}));
    ClickCheckBox(dialog, "a.txt");
    ClickCheckBox(dialog, "new.txt");
    EXPECT_EQ(Ticked(dialog), (versioned + QStringList{"new.txt", "newdir", "a.txt", "sub", "b.txt"}));

    // Unticking a folder unticks its content only; unticking an item leaves its folder ticked.
    ClickCheckBox(dialog, "sub");
    EXPECT_EQ(Ticked(dialog), (versioned + QStringList{"new.txt", "newdir", "a.txt"}));
    ClickCheckBox(dialog, "a.txt");
    EXPECT_EQ(Ticked(dialog), (versioned + QStringList{"new.txt", "newdir"}));
    // Ticking a folder does not tick its content; a row without a level changes alone.
    ClickCheckBox(dialog, "sub");
    ClickCheckBox(dialog, "mod.txt");
    EXPECT_EQ(Ticked(dialog), (QStringList{".dotted", "added.txt", "del.txt", "new.txt", "newdir", "sub"}));

    // With Alt every row follows the click; OK follows the ticks.
    ClickCheckBox(dialog, "loop", Qt::AltModifier);
    EXPECT_EQ(Ticked(dialog).size(), List(dialog)->topLevelItemCount());
    ClickCheckBox(dialog, "mod.txt", Qt::AltModifier);
    EXPECT_TRUE(Ticked(dialog).isEmpty());
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    ClickCheckBox(dialog, "miss.txt");
    EXPECT_TRUE(Ok(dialog)->isEnabled());
}

TEST_F(Commit, NothingToCommitShowsTheMessageAndClosesSoon)
{
    svn.WriteFile("a.txt", "a\n");
    svn.WriteFile(".hidden", "h\n");
    svn.WriteFile("CVS/x", "x\n");
    svn.Svn({"add", Wc("a.txt")});
    svn.Svn({"commit", "-m", "base", Wc("a.txt")});

    frmCommit dialog(svn.WorkingCopy(), shell, root);
    EXPECT_EQ(messages, QStringList{"There are no changes to commit."});
    QTimer::singleShot(Waiting::kHangGuardMs, &dialog, [&dialog] { dialog.done(QDialog::Rejected); }); // a guard only
    dialog.ShowModal();
    EXPECT_FALSE(dialog.ModalResult);
}

// Items in conflict are not listed, as svn refuses to commit them; the user is told which they are
// and that their conflicts must be marked resolved first, instead of hearing that nothing changed.
TEST_F(Commit, ConflictedItemsAreNamedAsToBeResolvedFirst)
{
    for (const char* file : {"text.txt", "gone.txt", "sub/deep.txt", "mod.txt"})
        svn.WriteFile(file, "base\n");
    svn.CommitAll("base");
    const QString other = svn.CheckOutAgain("other");
    for (const char* file : {"/text.txt", "/gone.txt", "/sub/deep.txt"}) {
        QFile edit(other + file);
        ASSERT_TRUE(edit.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edit.write("theirs\n");
    }
    svn.Svn({"commit", "-m", "edited there", other});
    svn.WriteFile("text.txt", "mine\n");
    svn.WriteFile("sub/deep.txt", "mine\n");
    svn.Svn({"delete", Wc("gone.txt")});
    svn.Svn({"update", svn.WorkingCopy()});
    ASSERT_TRUE(svn.Svn({"status", Wc("text.txt")}).startsWith("C "));
    ASSERT_TRUE(svn.Svn({"status", Wc("gone.txt")}).startsWith("D     C "));
    const QString told = "These items are in conflict. Resolve each conflict and mark it resolved before "
                         "committing the item:\r";

    // A file in conflict and one deleted here against an incoming edit: nothing else to commit.
    for (const QString name : {"text.txt", "gone.txt"}) {
        SCOPED_TRACE(name.toStdString());
        messages.clear();
        frmCommit dialog(Wc(name), shell, root);
        EXPECT_EQ(messages, QStringList{told + name});
        QTimer::singleShot(Waiting::kHangGuardMs, &dialog, [&dialog] { dialog.done(QDialog::Rejected); }); // a guard
        dialog.ShowModal();
        EXPECT_FALSE(dialog.ModalResult);
    }

    // A folder's commit lists what it can commit (svn's copies of the conflicted files' versions
    // are not versioned) and names the conflicts it leaves out, by their paths in the working copy.
    svn.WriteFile("mod.txt", "changed\n");
    for (const auto& [path, named] : {std::pair{Wc("sub"), QString("sub/deep.txt")},
                                      {svn.WorkingCopy(), QString("gone.txt\rsub/deep.txt\rtext.txt")}}) {
        SCOPED_TRACE(path.toStdString());
        messages.clear();
        frmCommit dialog(path, shell, root);
        EXPECT_EQ(messages, QStringList{told + named});
        EXPECT_EQ(Ticked(dialog), path == Wc("sub") ? QStringList() : QStringList{"mod.txt"});
        for (int i = 0; i < List(dialog)->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = List(dialog)->topLevelItem(i);
            EXPECT_TRUE(row->text(2) == "?" || row->text(0) == "mod.txt") << Describe(row).toStdString();
        }
    }
}

// The box that names the items in conflict stays on the screen however many there are: it scrolls
// through them, and its OK closes it.
TEST_F(Commit, ManyConflictedItemsAreNamedInABoxWithinTheScreen)
{
    constexpr int kConflicts = 300;
    QStringList names;
    for (int i = 0; i < kConflicts; ++i) {
        names.append(QString("conflicted-%1.txt").arg(i, 3, 10, QChar('0')));
        svn.WriteFile(names.last(), "base\n");
    }
    svn.CommitAll("base");
    const QString other = svn.CheckOutAgain("other");
    for (const QString& name : names) {
        QFile edit(other + u'/' + name);
        ASSERT_TRUE(edit.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edit.write("theirs\n");
        svn.WriteFile(name, "mine\n");
    }
    svn.Svn({"commit", "-m", "edited there", other});
    svn.Svn({"update", svn.WorkingCopy()});

    SetMsgBoxPresenter({});
    bool closed = false;
    ModalScript script;
    script.WhenShown<QMessageBox>([&](QMessageBox& box) {
        MessageBoxOnScreen::ExpectLongText(box, Localization::ConflictsNotCommitted() + u'\r' + names.join(u'\r'),
                                           "commit-conflicts-box");
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        closed = !box.isVisible();
    });
    frmCommit dialog(svn.WorkingCopy(), shell, root);
    EXPECT_TRUE(closed);
}

// svn lists a working copy placed inside another as not versioned, but refuses to add it or its
// items: the list offers neither it nor one inside a non-versioned folder, and a commit of
// everything listed succeeds.
TEST_F(Commit, NestedWorkingCopiesAreNotOfferedForAdding)
{
    svn.WriteFile("kept.txt", "base\n");
    svn.CommitAll("base");
    for (const char* nested : {"/inner", "/newdir/deeper"}) {
        svn.Svn({"checkout", svn.RepositoryUrl(), Wc(nested)});
        QFile edit(Wc(nested) + "/kept.txt");
        ASSERT_TRUE(edit.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edit.write("changed in the nested working copy\n");
    }
    svn.WriteFile("newdir/x.txt", "x\n");
    svn.WriteFile("new.txt", "new\n");
    const auto listedAsNotVersioned = [this] {
        return svn.Svn({"status", "--depth", "immediates", svn.WorkingCopy()}).contains("?       " + Wc("inner"));
    };
    ASSERT_TRUE(listedAsNotVersioned());

    frmCommit dialog(svn.WorkingCopy(), shell, root);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, Waiting::kHangGuardMs));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    QStringList rows;
    for (int i = 0; i < List(dialog)->topLevelItemCount(); ++i)
        rows.append(Describe(List(dialog)->topLevelItem(i)));
    EXPECT_EQ(rows,
              (QStringList{"new.txt | non-versioned | ? |  | - | -", "newdir | non-versioned | ? | 0 | - | -",
                           "x.txt | non-versioned | ? | 1 | - | -"}));

    ClickCheckBox(dialog, "new.txt", Qt::AltModifier);
    EXPECT_TRUE(CommitWithOk(dialog));
    EXPECT_EQ(ChangedPaths(svn), (QStringList{"A /new.txt", "A /newdir", "A /newdir/x.txt"}));
    EXPECT_TRUE(listedAsNotVersioned());
}

TEST_F(Commit, AFailedStatusQueryClosesTheDialogBeforeItShows)
{
    QDir().mkpath(svn.Root() + "/plain");
    frmCommit dialog(svn.Root() + "/plain", shell, root);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Error when doing a status query:\rsvn: ")) << messages[0].toStdString();
    dialog.ShowModal();
    EXPECT_FALSE(dialog.ModalResult);
    EXPECT_FALSE(dialog.isVisible());
}

// A status that svn cannot give tells svn's messages alone, never the XML that svn printed beside
// them: svn only warns when the working copy's .svn has gone, and fails on a folder external whose
// database is damaged after the XML of everything before it.
TEST_F(Commit, AFailedStatusQueryTellsSvnsMessagesAlone)
{
    svn.WriteFile("lib/a.txt", "a\n");
    svn.WriteFile("b.txt", "b\n");
    svn.CommitAll("base");
    svn.Svn({"update", svn.WorkingCopy()});
    svn.Svn({"propset", "svn:externals", "^/lib ext", svn.WorkingCopy()});
    svn.CommitAll("an external of the same repository");
    svn.Svn({"update", svn.WorkingCopy()});
    ASSERT_TRUE(QFileInfo::exists(Wc("ext/.svn/wc.db")));
    svn.WriteFile("b.txt", "changed\n");

    const auto damageDatabase = [this](const QByteArray& content) {
        QFile database(Wc("ext/.svn/wc.db"));
        ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.write(content);
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::function<void()> mend;
        QString message; // the first of svn's lines
    };
    const Case cases[] = {
        {"the working copy's .svn moved away",
         [&] { ASSERT_TRUE(QDir().rename(Wc(".svn"), svn.Root() + "/moved-svn")); },
         [&] { ASSERT_TRUE(QDir().rename(svn.Root() + "/moved-svn", Wc(".svn"))); },
         "svn: warning: W155007: '" + svn.WorkingCopy() + "' is not a working copy"},
        {"an external's database overwritten with junk", [&] { damageDatabase("junk\n"); }, [] {},
         "svn: E155016: The working copy database at '" + Wc("ext") + "' is corrupt."},
        {"an external's database cut to nothing", [&] { damageDatabase({}); }, [] {}, "svn: E200030: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        messages.clear();
        frmCommit dialog(svn.WorkingCopy(), shell, root);
        ASSERT_EQ(messages.size(), 1);
        const QString& told = messages[0];
        EXPECT_TRUE(told.startsWith("Error when doing a status query:\r" + c.message)) << told.toStdString();
        for (const char* xml : {"<?xml", "<status", "<target", "<entry"})
            EXPECT_FALSE(told.contains(xml)) << told.toStdString();
        for (const QString& line : told.split(u'\r', Qt::SkipEmptyParts).mid(1))
            EXPECT_TRUE(line.startsWith("svn: ")) << told.toStdString();
        dialog.ShowModal();
        EXPECT_FALSE(dialog.isVisible());
        c.mend();
    }
}

TEST_F(Commit, CancelChangesNothing)
{
    MakeChanges();
    frmCommit dialog(svn.WorkingCopy(), shell, root);
    QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.ModalResult);
    EXPECT_TRUE(svn.Svn({"status", Wc("new.txt")}).startsWith("?"));
    EXPECT_EQ(svn.Svn({"info", "--show-item", "revision", svn.RepositoryUrl()}).trimmed(), "1");
}

TEST_F(Commit, OkCommitsExactlyTheTickedPathsWithTheMessageAsTyped)
{
    MakeChanges();
    const QString message = QString::fromUtf8("Quotes \"double\" and 'single', $HOME, `date`, \\n and a\n\n"
                                              "blank line; ünïcödé 日本語, no\u00a0break\n  indented -- last line ");
    frmCommit dialog(svn.WorkingCopy(), shell, root);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, Waiting::kHangGuardMs));
    dialog.findChild<QPlainTextEdit*>("tbComment")->setPlainText(message);
    ClickCheckBox(dialog, "mod.txt");  // not committed
    ClickCheckBox(dialog, "a.txt");    // ticks newdir too
    ClickCheckBox(dialog, "miss.txt"); // deleted, then committed

    EXPECT_TRUE(CommitWithOk(dialog));
    EXPECT_TRUE(dialog.ModalResult);
    EXPECT_FALSE(dialog.isVisible());

    QString committedMessage;
    EXPECT_EQ(ChangedPaths(svn, &committedMessage),
              (QStringList{"A /added.txt", "A /newdir", "A /newdir/a.txt", "D /del.txt", "D /miss.txt", "M /.dotted"}));
    EXPECT_EQ(committedMessage, message);
    // Unticked items stay as they were.
    EXPECT_TRUE(svn.Svn({"status", Wc("mod.txt")}).startsWith("M"));
    EXPECT_TRUE(svn.Svn({"status", Wc("newdir/sub")}).startsWith("?"));
}

// The ticked items go to svn in row order, every addition in one run, a folder before what it
// holds, and every deletion in another, also those whose names hold "@", quotes or blanks at an
// end; the progress bar follows svn's lines to its end.
TEST_F(Commit, TickedAdditionsAndDeletionsGoToSvnInOneRunEach)
{
    for (const char* file : {"kept.txt", "gone-1.txt", "gone@2.txt", "gone 3.txt "})
        svn.WriteFile(file, "base\n");
    svn.CommitAll("base");
    for (const char* file : {"gone-1.txt", "gone@2.txt", "gone 3.txt "})
        QFile::remove(Wc(file));
    for (int i = 0; i < 8; ++i)
        svn.WriteFile(QString("new-%1.txt").arg(i, 2, 10, QChar('0')), "new\n");
    for (const char* file : {"at@2.txt", "ends in a blank ", "'quoted' $x `id`.txt", "-dash.txt"})
        svn.WriteFile(file, "new\n");
    for (const char* file : {"newdir/a.txt", "newdir/sub/b.txt", "newdir/sub/c.txt", "newdir/z.txt"})
        svn.WriteFile(file, "new\n");

    frmCommit dialog(svn.WorkingCopy(), shell, root);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ClickCheckBox(dialog, "new-00.txt", Qt::AltModifier);
    const QStringList additions = TickedPaths(dialog, "?");
    const QStringList deletions = TickedPaths(dialog, "!");
    ASSERT_EQ(additions.size(), 12 + 6);
    ASSERT_EQ(deletions.size(), 3);
    EXPECT_LT(additions.indexOf(Wc("newdir/sub")), additions.indexOf(Wc("newdir/sub/b.txt")));
    auto* bar = dialog.findChild<QProgressBar*>("ProgressBar1");
    QList<int> progress;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        if (value > 0)
            progress.append(value);
    });
    App().Log = StringArray();

    EXPECT_TRUE(CommitWithOk(dialog));
    const QList<QStringList> adds = LoggedRuns("add");
    const QList<QStringList> deletes = LoggedRuns("delete");
    ASSERT_EQ(adds.size(), 1);
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(NotifiedPaths(adds[0]), additions);
    EXPECT_EQ(NotifiedPaths(deletes[0]), deletions);
    QStringList committed;
    for (const QString& path : additions)
        committed.append("A " + path.mid(svn.WorkingCopy().size()));
    for (const QString& path : deletions)
        committed.append("D " + path.mid(svn.WorkingCopy().size()));
    committed.sort();
    EXPECT_EQ(ChangedPaths(svn), committed);
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.last(), bar->maximum());
}

// The progress bar counts svn's lines while the step still runs: the client here is a folder whose
// svn runs the real one and then waits while a file exists, so that the run goes on, in the busy
// window, after svn has written all its lines.
TEST_F(Commit, TheProgressBarCountsSvnsLinesWhileTheStepRuns)
{
    for (int i = 0; i < 30; ++i)
        svn.WriteFile(QString("new-%1.txt").arg(i, 2, 10, QChar('0')), "new\n");
    frmCommit dialog(svn.WorkingCopy(), shell, root);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ClickCheckBox(dialog, "new-00.txt", Qt::AltModifier);

    const QString hold = svn.Root() + "/hold";
    const QString client = svn.Root() + "/client";
    ASSERT_TRUE(QDir().mkpath(client));
    {
        QFile script(client + "/svn");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n/usr/bin/svn \"$@\"\nstatus=$?\nwhile [ -e '" + hold.toUtf8() +
                     "' ]; do sleep 0.05; done\nexit $status\n");
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    ASSERT_TRUE(QFile(hold).open(QIODevice::WriteOnly));
    App().SettingsManager->SetSubversionPath(client + "/");
    const auto restore = qScopeGuard([&] {
        QFile::remove(hold);
        App().SettingsManager->SetSubversionPath("/usr/bin/");
    });

    auto* bar = dialog.findChild<QProgressBar*>("ProgressBar1");
    bool fullWhileBusy = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->findChild<QPushButton*>("btnStop") && bar->isVisible() && bar->value() == 30) {
            fullWhileBusy = true;
            QFile::remove(hold);
        }
    });
    watch.start(20);
    QTimer::singleShot(Waiting::kHangGuardMs, [&] { QFile::remove(hold); }); // a guard only
    EXPECT_TRUE(CommitWithOk(dialog));
    EXPECT_TRUE(fullWhileBusy);
    EXPECT_EQ(ChangedPaths(svn).size(), 30);
}

// A Stop in the busy window of the additions or of the deletions ends OK's work there: the commit
// does not run, the working copy is cleaned up and the user told so, and the dialog stays open
// for another OK, which commits. svn is held at its start (the prefix script waits while a file
// exists) until the test has pressed Stop.
TEST_F(Commit, AStoppedAdditionOrDeletionDoesNotGoOnToTheCommit)
{
    svn.WriteFile("missing.txt", "base\n");
    svn.CommitAll("base");
    QFile::remove(Wc("missing.txt"));
    svn.WriteFile("new.txt", "new\n");
    frmCommit dialog(svn.WorkingCopy(), shell, root);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString hold = svn.Root() + "/hold";
    App().SettingsManager->SetPrefixScript("while [ -e '" + hold + "' ]; do sleep 0.05; done");
    const auto release = qScopeGuard([&] {
        QFile::remove(hold);
        App().SettingsManager->SetPrefixScript({});
    });

    for (const char* ticked : {"new.txt", "missing.txt"}) {
        SCOPED_TRACE(ticked);
        ASSERT_TRUE(dialog.isVisible());
        TickOnly(dialog, {ticked});
        ASSERT_TRUE(QFile(hold).open(QIODevice::WriteOnly));
        messages.clear();
        BusyWindowStopper stopper(1);
        QTimer releaseOnStop;
        QObject::connect(&releaseOnStop, &QTimer::timeout, [&] {
            if (stopper.Stopped() > 0)
                QFile::remove(hold);
        });
        releaseOnStop.start(20);
        EXPECT_FALSE(CommitWithOk(dialog));
        EXPECT_EQ(stopper.Stopped(), 1);
        EXPECT_EQ(messages, QStringList{Localization::Fill(Localization::RunStoppedCleanedUp(), svn.WorkingCopy())});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.ModalResult);
        EXPECT_TRUE(Ok(dialog)->isEnabled());
        EXPECT_EQ(svn.Svn({"info", "--show-item", "revision", svn.RepositoryUrl()}).trimmed(), "1");
        EXPECT_EQ(svn.Svn({"status", svn.WorkingCopy()}),
                  "!       " + Wc("missing.txt") + "\n?       " + Wc("new.txt") + "\n");
    }

    App().SettingsManager->SetPrefixScript({});
    TickOnly(dialog, {"missing.txt", "new.txt"});
    EXPECT_TRUE(CommitWithOk(dialog));
    EXPECT_TRUE(dialog.ModalResult);
    EXPECT_EQ(ChangedPaths(svn), (QStringList{"A /new.txt", "D /missing.txt"}));
}

TEST_F(Commit, AMessageLongerThanOneArgumentIsCommittedByteForByte)
{
    MakeChanges();
    const QString message = LongMessage();
    frmCommit dialog(svn.WorkingCopy(), shell, root);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, Waiting::kHangGuardMs));
    dialog.findChild<QPlainTextEdit*>("tbComment")->setPlainText(message);
    EXPECT_TRUE(CommitWithOk(dialog));
    QString committed;
    EXPECT_TRUE(ChangedPaths(svn, &committed).contains("A /added.txt"));
    EXPECT_EQ(committed.size(), message.size());
    EXPECT_TRUE(committed.toUtf8() == message.toUtf8());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// svn rm f; a new f; svn add f: a replacement, and here the only change, listed ticked like a
// modified file and committed as a replacement.
TEST_F(Commit, AReplacedFileIsListedTickedAndCommitted)
{
    svn.WriteFile("f.txt", "old\n");
    svn.CommitAll("base");
    svn.Svn({"delete", Wc("f.txt")});
    svn.WriteFile("f.txt", "new\n");
    svn.Svn({"add", Wc("f.txt")});
    ASSERT_TRUE(svn.Svn({"status", Wc("f.txt")}).startsWith("R "));

    frmCommit dialog(svn.WorkingCopy(), shell, root);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, Waiting::kHangGuardMs));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    ASSERT_EQ(List(dialog)->topLevelItemCount(), 1);
    EXPECT_EQ(Describe(List(dialog)->topLevelItem(0)), "f.txt | will be replaced | R |  | ticked | -");
    EXPECT_TRUE(Ok(dialog)->isEnabled());

    EXPECT_TRUE(CommitWithOk(dialog));
    EXPECT_EQ(ChangedPaths(svn), QStringList{"R /f.txt"});
    EXPECT_EQ(svn.Svn({"cat", svn.RepositoryUrl() + "/f.txt"}), "new\n");
    EXPECT_EQ(svn.Svn({"status", Wc("f.txt")}), "");
}

// svn refuses some items with a warning and goes on (one gone since the listing, one added by
// another svn meanwhile), ends its run at others (a control character in a name, a folder so
// named with what it holds; a line end in a name, which no targets file can name), and refuses a
// whole delete for one item (a missing item restored with changes, one that svn no longer
// versions). The refused item stays as it was; every other ticked item is added or deleted all
// the same, those after it too, and the commit takes the paths of all (it fails where svn does not
// version one of them).
TEST(CommitRefusals, AnItemThatSvnRefusesKeepsNoOtherFromBeingAddedOrDeleted)
{
    QStringList messages;
    SetMsgBoxPresenter([&messages](const QString& text) { messages.append(text); });
    const QStringList scheduled = {"A /new-1.txt",    "A /new-2.txt",  "A /newdir",    "A /newdir/a.txt",
                                   "A /newdir/z.txt", "D /gone-1.txt", "D /gone-2.txt"};
    struct Case {
        const char* name;
        std::function<void(const SvnFixture&)> before;       // once the base is committed
        std::function<void(const SvnFixture&)> afterListing; // once the dialog has listed it
        QStringList outcome;                                 // beside the other items' changes
    };
    const auto wc = [](const SvnFixture& svn, const QString& name) { return svn.WorkingCopy() + u'/' + name; };
    const Case cases[] = {
        {"a control character in a name",
         [](const SvnFixture& svn) { svn.WriteFile("newdir/bell\a.txt", "b\n"); },
         {},
         {}},
        {"a folder with a control character in its name, with its content",
         [](const SvnFixture& svn) { svn.WriteFile("newdir/odd\x01/sub/inner.txt", "i\n"); },
         {},
         {}},
        {"a line end in a name", [](const SvnFixture& svn) { svn.WriteFile("newdir/line\nend.txt", "l\n"); }, {}, {}},
        {"an item gone since the listing",
         [](const SvnFixture& svn) { svn.WriteFile("gone.txt", "g\n"); },
         [&](const SvnFixture& svn) { QFile::remove(wc(svn, "gone.txt")); },
         {}},
        {"an item added by another svn meanwhile",
         [](const SvnFixture& svn) { svn.WriteFile("added.txt", "a\n"); },
         [&](const SvnFixture& svn) {
             svn.Svn({"add", wc(svn, "added.txt")});
         },
         {"A /added.txt"}},
        {"a missing item restored with changes",
         [&](const SvnFixture& svn) { QFile::remove(wc(svn, "changed.txt")); },
         [](const SvnFixture& svn) { svn.WriteFile("changed.txt", "restored with changes\n"); },
         {"M /changed.txt"}},
        {"a missing item that svn no longer versions",
         [&](const SvnFixture& svn) {
             svn.WriteFile("forgotten.txt", "f\n");
             svn.Svn({"add", wc(svn, "forgotten.txt")});
             QFile::remove(wc(svn, "forgotten.txt"));
         },
         [&](const SvnFixture& svn) {
             svn.Svn({"revert", wc(svn, "forgotten.txt")});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvnFixture svn;
        for (const char* file : {"gone-1.txt", "gone-2.txt", "changed.txt"})
            svn.WriteFile(file, "base\n");
        svn.CommitAll("base");
        for (const char* file : {"gone-1.txt", "gone-2.txt"})
            QFile::remove(wc(svn, file));
        for (const char* file : {"new-1.txt", "new-2.txt", "newdir/a.txt", "newdir/z.txt"})
            svn.WriteFile(file, "new\n");
        c.before(svn);
        const int base = svn.Svn({"info", "--show-item", "revision", svn.RepositoryUrl()}).trimmed().toInt();
        SubVersionShell shell(App().Log, *App().SettingsManager);
        LocalRoot root(FolderItem(svn.WorkingCopy()), QString(), QString());
        frmCommit dialog(svn.WorkingCopy(), shell, root);
        dialog.show();
        ClickCheckBox(dialog, "new-1.txt", Qt::AltModifier);
        if (c.afterListing)
            c.afterListing(svn);
        messages.clear();
        EXPECT_TRUE(CommitWithOk(dialog));
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

        // What the items came to: the new revision's changes, or, when the commit failed, what svn
        // has scheduled.
        QStringList outcome;
        if (svn.Svn({"info", "--show-item", "revision", svn.RepositoryUrl()}).trimmed().toInt() > base) {
            outcome = ChangedPaths(svn);
        } else {
            for (const QString& line : svn.Svn({"status", "-q", svn.WorkingCopy()}).split('\n', Qt::SkipEmptyParts))
                outcome.append(line.left(1) + " " + line.mid(8).mid(svn.WorkingCopy().size()));
            outcome.sort();
        }
        QStringList expected = scheduled + c.outcome;
        expected.sort();
        EXPECT_EQ(outcome, expected);
    }
    SetMsgBoxPresenter({});
}

// 5,000 paths make a command line far longer than one argument may be. The repository and the
// working copy lie in memory where there is room: on a disk, svn's bookkeeping for 5,000 files takes
// ten times as long.
TEST(CommitMany, FiveThousandTickedFilesGoInOneCommit)
{
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    SvnFixture svn;
    if (hadTemp)
        qputenv("TMPDIR", oldTemp);
    else
        qunsetenv("TMPDIR");
    SubVersionShell shell(App().Log, *App().SettingsManager);
    LocalRoot root(FolderItem(svn.WorkingCopy()), QString(), QString());
    constexpr int kFiles = 5000;
    for (int i = 0; i < kFiles; ++i)
        svn.WriteFile(QStringLiteral("a-file-with-a-long-name-%1.txt").arg(i, 4, 10, QChar(u'0')), "x\n");
    svn.Svn({"add", "--force", svn.WorkingCopy()});

    frmCommit dialog(svn.WorkingCopy(), shell, root);
    ASSERT_EQ(Ticked(dialog).size(), kFiles);
    dialog.findChild<QPlainTextEdit*>("tbComment")->setPlainText("many files");
    dialog.show();
    EXPECT_TRUE(CommitWithOk(dialog));

    QString message;
    const QStringList changed = ChangedPaths(svn, &message);
    EXPECT_EQ(changed.size(), kFiles);
    EXPECT_EQ(changed.first(), "A /a-file-with-a-long-name-0000.txt");
    EXPECT_EQ(changed.last(), "A /a-file-with-a-long-name-4999.txt");
    EXPECT_EQ(message, "many files");
}
