// The steps of the working day, in the order the user takes them.
#include "tests/support/WorkingDayWalker.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "config/frmPreferences.h"
#include "dialogs/frmChooseFile.h"
#include "dialogs/frmLogMessages.h"
#include "dialogs/frmProperties.h"
#include "dialogs/frmSelectRevision.h"
#include "dialogs/frmUpdateList.h"
#include "engine/LocalRoot.h"
#include "engine/RepositoryUrl.h"
#include "engine/Settings.h"
#include "framework/plugin/TreeView.h"
#include "framework/system/FileManager.h"
#include "mainwindow/SubversionGrid.h"
#include "mainwindow/SubversionTree.h"
#include "mainwindow/frmMain.h"
#include "repobrowser/EditFieldEx.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "repobrowser/frmTag.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QCheckBox>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

namespace WorkingDay {

namespace {

// Each file name carries a character that tends to trip up quoting or svn path handling: a quote
// and letters beyond ASCII here, a blank and "@" below, a double quote with "@2" after that, and a
// letter beyond ASCII in the last.
const QString kNotes = QStringLiteral("notes 'été'.txt");
const QString kOld = QStringLiteral("old @ file.txt");
const QString kNew = QStringLiteral("new \"draft\" @2.txt");
const QString kPlan = QStringLiteral("plan Ørsted.txt");

// A file that cannot be opened is silently left as it was; the checks that follow the write are
// what catch it.
void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

// An unreadable file yields "<missing>" rather than an empty array, so comparing against expected
// content fails instead of matching an empty file.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Clicks the lock column of a grid row, where the user takes a lock.
void ClickLockCell(SubversionGrid& grid, int row)
{
    // The row and the grid's LockColumn are counted from one, while the model's indexes are
    // counted from zero, hence the two subtractions before the cell's centre is clicked.
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, SubversionGrid::LockColumn - 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

} // namespace

// The settings file must not exist yet, because the program writes it only on quit;
// SettingsFileAfterQuit checks the file that quit leaves behind.
void Walker::FirstStart()
{
    Step(QStringLiteral("first start with no settings"));
    Expect(!QFileInfo::exists(Settings::FilePath()), QStringLiteral("no settings file before the first quit"));
    Expect(TreeRows().isEmpty(), QStringLiteral("the working-copy list is empty"));
}

void Walker::ChooseTagsLayout()
{
    Step(QStringLiteral("Preferences: one tags folder per product"));
    // The script must be armed before the menu item is triggered, since triggering runs the modal
    // dialog to completion and the script answers it from inside that run.
    ModalScript script;
    script.WhenShown<frmPreferences>([](frmPreferences& preferences) {
        preferences.findChild<QRadioButton*>(QStringLiteral("optTagsOne"))->click();
        preferences.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    });
    MainMenuBar().Item(QStringLiteral("FilePreferences"))->trigger();
    // Reading the manager straight after trigger() relies on the dialog having been answered and
    // closed within the call.
    Expect(App().SettingsManager->SmartTagsType() == 1, QStringLiteral("the tags layout was stored"));
}

void Walker::CheckOutWithBrowse()
{
    Step(QStringLiteral("Add Working Copy by check-out, URL picked in the browser"));
    // The URL ends in a slash; the second working copy at 170 is added by a URL without one, and
    // with false as the last argument.
    AddWorkingCopy(m_Wc, m_Url + QLatin1Char('/') + m_Project + QStringLiteral("/trunk/"), true);
    Expect(TreeRows() == QStringList{m_Wc}, QStringLiteral("the tree lists the working copy"));
    ObjectArray<LocalRoot> stored = App().SettingsManager->GetLocalPaths();
    // Require guards the Item(0) read on the next line.
    Require(stored.Count() == 1, QStringLiteral("one working copy stored"));
    Expect(stored.Item(0)->UserName == kUser, QStringLiteral("the user name was stored"));
}

void Walker::EditAddDeleteAndCommit()
{
    Step(QStringLiteral("edit, add and delete, then commit"));
    SelectFolder(m_Wc);
    // RowOf yields 0 while a name is not in the grid, so the wait lasts until the grid has loaded
    // the folder.
    WaitFor([this] { return RowOf(kOld) != 0; }, QStringLiteral("the grid lists the files"));
    WriteFile(m_Wc + QLatin1Char('/') + kNotes, "first line, edited\nsecond line\n");
    WriteFile(m_Wc + QLatin1Char('/') + kNew, "a new draft\n");
    SelectRow(kOld);
    Command(QStringLiteral("WorkingCopyDelete"));
    Expect(!QFileInfo::exists(m_Wc + QLatin1Char('/') + kOld), QStringLiteral("the file was deleted"));

    // Selecting the folder again shows the grid after the edits and the delete, which is what the
    // screenshot and the commit then see.
    SelectFolder(m_Wc);
    if (!m_Options.ScreenshotPath.isEmpty())
        Expect(Main().grab().save(m_Options.ScreenshotPath), QStringLiteral("screenshot saved"));
    // The message holds a double quote, an "@", an empty line and letters beyond ASCII; the check
    // at 163 compares it exactly with what the server stored, so any change to line ends or
    // encoding shows.
    const QString message =
        QStringLiteral("Morning work:\n- the notes edited\n- a \"draft\" added @2\n\n- an old file gone, ünïcödé");
    // Only kNew and kOld are named here, yet the expected paths below also hold kNotes as
    // modified.
    CommitWithToolbar({kNew, kOld}, message);
    QString committed;
    const QString trunk = QLatin1Char('/') + m_Project + QStringLiteral("/trunk/");
    // The changed paths are compared as an ordered list, so a different order fails as well as a
    // different content.
    const QStringList paths = ChangedPaths(HeadRevision(), &committed);
    Expect(paths ==
               QStringList({QStringLiteral("A ") + trunk + kNew, QStringLiteral("D ") + trunk + kOld,
                            QStringLiteral("M ") + trunk + kNotes}),
           QStringLiteral("committed paths: ") + paths.join(QStringLiteral(", ")));
    Expect(committed == message, QStringLiteral("committed message: ") + committed);
}

void Walker::ConflictResolvedWithMine()
{
    Step(QStringLiteral("a second working copy commits the same line"));
    const QString trunkUrl = m_Url + QLatin1Char('/') + m_Project + QStringLiteral("/trunk");
    // This second working copy starts from the commit above, so its edit to the first line of
    // kNotes lands on the same base as the one made next in m_Wc.
    AddWorkingCopy(m_OtherWc, trunkUrl, false);
    WriteFile(m_OtherWc + QLatin1Char('/') + kNotes, "first line, theirs\nsecond line\n");
    SelectFolder(m_OtherWc);
    CommitWithToolbar({}, QStringLiteral("Their first line"));

    Step(QStringLiteral("Update shows the conflict"));
    const QByteArray mine = "first line, mine\nsecond line\n";
    // Mine is written only after theirs is committed, so both change the first line from the same
    // base and the update must conflict.
    WriteFile(m_Wc + QLatin1Char('/') + kNotes, mine);
    SelectFolder(m_Wc);
    QStringList rows;
    {
        ModalScript script;
        // The second function is the condition for answering: rows are read only once btnOk is
        // enabled, which is taken as the update having finished and filled the list.
        script.WhenShown<frmUpdateList>(
            [&rows](frmUpdateList& output) {
                auto* list = output.findChild<QTreeWidget*>(QStringLiteral("lstUpdateList"));
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    rows << list->topLevelItem(i)->text(0) + QLatin1Char(' ') + list->topLevelItem(i)->text(1);
                output.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            },
            [](frmUpdateList& output) { return output.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled(); });
        Main().findChild<QAction*>(QStringLiteral("btnUpdate"))->trigger();
    }
    // Exactly one output row may name kNotes; "onflict" matches both "Conflict" and "conflict".
    Expect(rows.filter(kNotes).size() == 1 && rows.filter(kNotes)[0].contains(QLatin1String("onflict")),
           QStringLiteral("the output lists the conflict: ") + rows.join(QStringLiteral(" | ")));
    WaitFor([this] { return RowOf(kNotes) != 0; }, QStringLiteral("the grid lists the files"));
    Expect(Grid().Row(RowOf(kNotes)).Picture == StatusPicture::DocumentConflict,
           QStringLiteral("the grid shows the conflict"));

    Step(QStringLiteral("Choose Copy keeps mine, Mark Resolved, commit"));
    {
        ModalScript script;
        script.WhenShown<frmChooseFile>([](frmChooseFile& dialog) {
            // optYours keeps the working copy's own text, which the byte comparison at 208 checks
            // against mine.
            dialog.findChild<QRadioButton*>(QStringLiteral("optYours"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        SelectRow(kNotes);
        Command(QStringLiteral("ConflictChooseCopy"));
    }
    Expect(ReadFile(m_Wc + QLatin1Char('/') + kNotes) == mine, QStringLiteral("my copy is in place"));
    SelectRow(kNotes);
    Command(QStringLiteral("ConflictMarkResolved"));
    const QString status = CheckSvn({QStringLiteral("status"), m_Wc + QLatin1Char('/') + kNotes});
    // After Mark Resolved, svn status must report the file as modified, not conflicted, because
    // mine differs from the revision the update brought in.
    Expect(status.startsWith(QLatin1Char('M')), QStringLiteral("resolved, modified: ") + status);
    SelectFolder(m_Wc);
    CommitWithToolbar({}, QStringLiteral("Keep my first line"));
    Expect(ServerSvn({QStringLiteral("cat"), trunkUrl + QLatin1Char('/') + kNotes}).toUtf8() == mine,
           QStringLiteral("the server holds my line"));
}

void Walker::LockTakenAndReleased()
{
    Step(QStringLiteral("Get Lock on a needs-lock file"));
    SelectFolder(m_Wc);
    WaitFor([this] { return RowOf(kPlan) != 0; }, QStringLiteral("the grid lists the files"));
    // A file that needs a lock, with none held, shows the Lock picture; once the lock is taken the
    // same cell shows Unlock (230).
    Expect(Grid().Row(RowOf(kPlan)).Lock == LockPicture::Lock, QStringLiteral("the file shows it needs a lock"));
    // Messages are cleared so that exactly the message boxes raised by this click are counted.
    m_Messages.clear();
    SelectRow(kPlan);
    ClickLockCell(Grid(), RowOf(kPlan));
    Expect(m_Messages.size() == 1 && m_Messages.value(0).contains(QLatin1String("successfully locked")),
           QStringLiteral("locked: ") + m_Messages.join(QStringLiteral(" | ")));
    Expect(Grid().Row(RowOf(kPlan)).Lock == LockPicture::Unlock, QStringLiteral("the grid shows the lock held"));

    Step(QStringLiteral("the other working copy sees it locked elsewhere"));
    SelectFolder(m_OtherWc);
    WaitFor([this] { return RowOf(kPlan) != 0; }, QStringLiteral("the grid lists the files"));
    Expect(Grid().Row(RowOf(kPlan)).Lock == LockPicture::Lock, QStringLiteral("no lock held here"));
    m_Messages.clear();
    SelectRow(kPlan);
    ClickLockCell(Grid(), RowOf(kPlan));
    // The refusal has to name kUser: the same user holds the lock, but through the other working
    // copy.
    Expect(m_Messages.size() == 1 && m_Messages.value(0).contains(QStringLiteral("already locked by user '") + kUser),
           QStringLiteral("refused here: ") + m_Messages.join(QStringLiteral(" | ")));

    Step(QStringLiteral("Release Lock"));
    SelectFolder(m_Wc);
    WaitFor([this] { return RowOf(kPlan) != 0; }, QStringLiteral("the grid lists the files"));
    m_Messages.clear();
    SelectRow(kPlan);
    Command(QStringLiteral("ToolsReleaseLock"));
    Expect(m_Messages.size() == 1 && m_Messages.value(0).endsWith(QLatin1String("was unlocked.")),
           QStringLiteral("released: ") + m_Messages.join(QStringLiteral(" | ")));
    const QString info =
        ServerSvn({QStringLiteral("info"), m_Url + QLatin1Char('/') + m_Project + QStringLiteral("/trunk/") + kPlan});
    // "Last Changed Rev:" proves the info run succeeded, so a missing "Lock Owner:" means no lock
    // rather than a failed run.
    Expect(info.contains(QLatin1String("Last Changed Rev:")) && !info.contains(QLatin1String("Lock Owner:")),
           QStringLiteral("no lock on the server: ") + info);
}

void Walker::ShowLogListsEveryRevision()
{
    Step(QStringLiteral("Update, then Show Log lists every revision with its changed paths"));
    SelectFolder(m_Wc);
    {
        // The working copy's own folder is at the revision of its last update, and its log ends there.
        ModalScript script;
        script.WhenShown<frmUpdateList>(
            [](frmUpdateList& output) { output.findChild<QPushButton*>(QStringLiteral("btnOk"))->click(); },
            [](frmUpdateList& output) { return output.findChild<QPushButton*>(QStringLiteral("btnOk"))->isEnabled(); });
        Main().findChild<QAction*>(QStringLiteral("btnUpdate"))->trigger();
    }
    // The head revision is both how many log entries are expected and how many must show changed
    // paths.
    const int revisions = HeadRevision();
    int listed = 0;
    int withPaths = 0;
    ModalScript script;
    script.WhenShown<frmLogMessages>(
        [&](frmLogMessages& log) {
            auto* entries = log.findChild<QTreeWidget*>(QStringLiteral("lstLogs"));
            auto* paths = log.findChild<QTreeWidget*>(QStringLiteral("lstModifications"));
            listed = entries->topLevelItemCount();
            for (int i = 0; i < listed; ++i) {
                // Making an entry current is expected to fill lstModifications right away, so the
                // count of its rows is read in the same loop.
                entries->setCurrentItem(entries->topLevelItem(i));
                withPaths += paths->topLevelItemCount() > 0 ? 1 : 0;
            }
            log.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        },
        [revisions](frmLogMessages& log) {
            // The dialog is answered only once the log holds at least as many entries as the head
            // revision, so a log still loading is not read early.
            return log.findChild<QTreeWidget*>(QStringLiteral("lstLogs"))->topLevelItemCount() >= revisions;
        });
    QAction* showLog = Main().findChild<QAction*>(QStringLiteral("btnShowLogs"));
    Require(showLog->isEnabled(), QStringLiteral("Show Log is enabled"));
    showLog->trigger();
    Expect(listed == revisions, QStringLiteral("revisions listed: %1 of %2").arg(listed).arg(revisions));
    Expect(withPaths == revisions, QStringLiteral("revisions with changed paths: %1").arg(withPaths));
}

void Walker::FileInformationChangesAProperty()
{
    Step(QStringLiteral("File Information shows and changes a property"));
    SelectFolder(m_Wc);
    WaitFor([this] { return RowOf(kNew) != 0; }, QStringLiteral("the grid lists the files"));
    SelectRow(kNew);
    QString url;
    QStringList properties;
    {
        ModalScript script;
        script.WhenShown<frmProperties>([&](frmProperties& information) {
            url = information.findChild<QLineEdit*>(QStringLiteral("tbUrl"))->text();
            // The click is expected to add svn:needs-lock at once: the property list is read after
            // it, and the propget at 317 then finds the value "*".
            information.findChild<QCheckBox*>(QStringLiteral("chkNeedsExclusiveLocking"))->click();
            auto* list = information.findChild<QTreeWidget*>(QStringLiteral("lstProperties"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                properties << list->topLevelItem(i)->text(0);
            information.findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
        });
        Command(QStringLiteral("FileFileInformation"));
    }
    // The dialog shows the URL encoded, so it is decoded before comparing with the plain names.
    Expect(RepositoryUrl::Decoded(url) == m_Url + QLatin1Char('/') + m_Project + QStringLiteral("/trunk/") + kNew,
           QStringLiteral("the URL shown: ") + url);
    Expect(properties.contains(QStringLiteral("svn:needs-lock")),
           QStringLiteral("the properties listed: ") + properties.join(QStringLiteral(", ")));
    const QString value = CheckSvn({QStringLiteral("propget"), QStringLiteral("svn:needs-lock"),
                                    m_Wc + QLatin1Char('/') + kNew + QLatin1Char('@')});
    Expect(value.trimmed() == QStringLiteral("*"), QStringLiteral("the property in the working copy: ") + value);
}

void Walker::ShowInFileManager()
{
    Step(QStringLiteral("Show In File Manager"));
    QStringList revealed;
    // The recorder takes the place of the system file manager and reports success, so the program
    // shows no failure message.
    SetFileManagerRevealer([&revealed](const QString& path) {
        revealed << path;
        return true;
    });
    SelectFolder(m_Wc);
    WaitFor([this] { return RowOf(kNew) != 0; }, QStringLiteral("the grid lists the files"));
    SelectRow(kNew);
    Command(QStringLiteral("FileShowInFinder"));
    // The default revealer is restored straight after the command, before any check can stop the
    // walk.
    SetFileManagerRevealer({});
    Expect(revealed == QStringList{m_Wc + QLatin1Char('/') + kNew},
           QStringLiteral("revealed: ") + revealed.join(QStringLiteral(", ")));
}

void Walker::CompareWithRevision()
{
    Step(QStringLiteral("Compare With Revision starts the comparison tool"));
    SelectFolder(m_Wc);
    WaitFor([this] { return RowOf(kNotes) != 0; }, QStringLiteral("the grid lists the files"));
    SelectRow(kNotes);
    {
        ModalScript script;
        script.WhenShown<frmSelectRevision>([](frmSelectRevision& chooser) {
            chooser.findChild<QRadioButton*>(QStringLiteral("optOlder"))->click();
            // Revision 2 is expected to hold kNotes as committed in EditAddDeleteAndCommit; the
            // content check at 360 compares against the text written at 144.
            chooser.findChild<QLineEdit*>(QStringLiteral("tbRevision"))->setText(QStringLiteral("2"));
            chooser.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        Command(QStringLiteral("FileCompareWithRevision"));
    }
    // The settings' first choice of tool is KDiff3; the fake writes its arguments, one a line.
    const QString arguments = m_ToolFolder + QStringLiteral("/kdiff3.args");
    WaitFor([&arguments] { return QFileInfo::exists(arguments); }, QStringLiteral("the comparison tool started"));
    // SkipEmptyParts drops the empty piece left by the final line end.
    const QStringList files = QString::fromUtf8(ReadFile(arguments)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Both files[0] and files[1] are read below, so the count is required, not just expected.
    Require(files.size() == 2, QStringLiteral("two files compared: ") + files.join(QStringLiteral(", ")));
    Expect(files[0] == m_Wc + QLatin1Char('/') + kNotes, QStringLiteral("the local file: ") + files[0]);
    // The copy of the older revision is expected to be named after the file, with " (2)" after the
    // whole name.
    Expect(QFileInfo(files[1]).fileName() == kNotes + QStringLiteral(" (2)") &&
               ReadFile(files[1]) == "first line, edited\nsecond line\n",
           QStringLiteral("the copy of revision 2: ") + files[1]);
}

void Walker::SmartTagTheTrunk()
{
    Step(QStringLiteral("smart-tag the trunk in the repository browser"));
    SelectFolder(m_Wc);
    Command(QStringLiteral("RootBrowseRepository"));
    const QString trunkUrl = m_Url + QLatin1Char('/') + m_Project + QStringLiteral("/trunk/");
    QPointer<frmRespositoryBrowser> browser;
    // The browser is not modal, so it is looked up among the visible windows. The QPointer turns
    // null once the window is deleted, which the wait at 422 relies on.
    WaitFor(
        [&] {
            browser = ModalScript::FindVisible<frmRespositoryBrowser>();
            return browser && RepositoryNode::From(browser->Tree().SelectedNode()).Path() == trunkUrl;
        },
        QStringLiteral("the browser shows the trunk selected"));
    m_Messages.clear();
    {
        ModalScript script;
        script.WhenShown<frmTag>([](frmTag& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("tbVersion"))->setText(QStringLiteral("1.0"));
            dialog.findChild<EditFieldEx*>(QStringLiteral("tbComment"))->SetText(QStringLiteral("Tag of the day"));
            dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        });
        browser->findChild<QAction*>(QStringLiteral("btnTag"))->trigger();
    }
    // The tag goes under the product's Tags folder and is named after the product with the version
    // typed in, the layout chosen in ChooseTagsLayout.
    const QString tagUrl =
        m_Url + QLatin1Char('/') + m_Project + QStringLiteral("/Tags/") + m_Project + QStringLiteral(" 1.0/");
    Expect(m_Messages.size() == 1 && m_Messages.value(0).contains(QLatin1String("Committed revision")),
           QStringLiteral("tagged: ") + m_Messages.join(QStringLiteral(" | ")));
    Require(browser && RepositoryNode::From(browser->Tree().SelectedNode()).Path() == tagUrl,
            QStringLiteral("the browser shows the tag selected"));

    QString tagMessage;
    const QStringList tagPaths = ChangedPaths(HeadRevision(), &tagMessage);
    // The tag URL, without the server part and its final slash and decoded, must begin the one
    // changed path; only the start is compared, so whatever follows the path is not checked.
    Expect(tagPaths.size() == 1 &&
               tagPaths.value(0).startsWith(QStringLiteral("A ") +
                                            QUrl::fromPercentEncoding(tagUrl.mid(m_Url.size()).chopped(1).toUtf8())),
           QStringLiteral("the tag's revision: ") + tagPaths.join(QStringLiteral(", ")));
    Expect(tagMessage == QStringLiteral("Tag of the day"), QStringLiteral("the tag's message: ") + tagMessage);

    Step(QStringLiteral("the tag is in the log"));
    QString message;
    {
        ModalScript script;
        script.WhenShown<frmLogMessages>(
            [&message](frmLogMessages& log) {
                auto* entries = log.findChild<QTreeWidget*>(QStringLiteral("lstLogs"));
                // The first row is the newest entry, which should be the tag's own revision.
                entries->setCurrentItem(entries->topLevelItem(0));
                message = log.findChild<QPlainTextEdit*>(QStringLiteral("tbMessage"))->toPlainText();
                log.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
            },
            [](frmLogMessages& log) {
                return log.findChild<QTreeWidget*>(QStringLiteral("lstLogs"))->topLevelItemCount() > 0;
            });
        browser->findChild<QAction*>(QStringLiteral("btnShowLogs"))->trigger();
    }
    // The window shows the message as svn prints it: each of its lines with a line end.
    Expect(message == QStringLiteral("Tag of the day\n"), QStringLiteral("the log's newest entry: ") + message);
    // The browser is closed, and its deletion awaited, before the geometry is recorded, so the
    // main window is measured on its own.
    browser->close();
    WaitFor([&browser] { return browser.isNull(); }, QStringLiteral("the browser closes"));
    // The geometry taken here is what the second start must restore (449).
    m_Geometry = Main().geometry();
}

void Walker::SettingsFileAfterQuit()
{
    Step(QStringLiteral("the settings file after Quit"));
    QFile file(Settings::FilePath());
    Require(file.open(QIODevice::ReadOnly), QStringLiteral("the settings file was written"));
    QDomDocument document;
    Require(bool(document.setContent(&file)), QStringLiteral("the settings file is XML"));
    const QDomNodeList geometry = document.elementsByTagName(QStringLiteral("MainWindow"));
    Expect(geometry.count() == 1 && geometry.at(0).hasChildNodes(), QStringLiteral("the window geometry is stored"));
    // A fresh Settings object is loaded from the file, so what is checked is what quit wrote, not
    // what the running program holds in memory.
    Settings stored;
    stored.Load();
    ObjectArray<LocalRoot> roots = stored.GetLocalPaths();
    QStringList paths;
    for (int i = 0; i < roots.Count(); ++i)
        paths << roots.Item(i)->Path.ShellPath();
    // The working copies are expected in the order they were added.
    Expect(paths == QStringList({m_Wc, m_OtherWc}), QStringLiteral("stored: ") + paths.join(QStringLiteral(", ")));
}

void Walker::SecondStartShowsTheSameTree()
{
    Step(QStringLiteral("a second start shows the same tree"));
    // The second start must list the same working copies, in the same order the settings file
    // stored them.
    Expect(TreeRows() == QStringList({m_Wc, m_OtherWc}),
           QStringLiteral("tree: ") + TreeRows().join(QStringLiteral(", ")));
    Expect(Main().geometry() == m_Geometry, QStringLiteral("the window has its place and size"));
}

} // namespace WorkingDay
