/*
 * Tests how App starts: it looks for the svn client in the stored setting, then in the fallback
 * folder, then asks through the Subversion-not-found dialog; it shows the main window, and it
 * quits on Cancel, on SIGTERM or on an error nothing handles. ScriptedUser stands in for the
 * dialog runner, so the real dialog runs its modal loop and is answered from a queue. ShownWindows
 * counts main-window showings through an application-wide event filter. Timers that poll
 * VisibleMainWindow end App::Run once the window is up, and message boxes are caught through
 * SetMsgBoxPresenter, which each test resets afterwards.
 */
#include "TestSupport.h"
#include "app/App.h"
#include "app/localization/Localization.h"
#include "config/frmPreferences.h"
#include "config/frmSubversionNotFound.h"
#include "framework/system/MsgBox.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {
// One answer of the user to the Subversion-not-found dialog: a typed folder, or Cancel.
using Answer = std::optional<QString>;

// Drives the real dialog through its widgets inside its modal loop, answering in turn, and
// records what each showing of the dialog was pre-filled with.
struct ScriptedUser {
    // Answers are used front to back, one for each showing of the dialog. A nullopt or an empty
    // queue presses Cancel, so a script with too few answers ends rather than asking forever;
    // tests then check that the queue is empty, which proves the dialog showed exactly as often as
    // expected.
    QList<Answer> Answers;
    // The field's text at each showing, read before the answer is typed, so it records what App
    // pre-filled.
    QStringList Prefilled;

    void Attach(class App& app)
    {
        app.SetNotFoundDialogRunner([this](frmSubversionNotFound& dialog) {
            // The zero timer queues Respond so that it runs only once ShowModal has entered its
            // modal loop; with the dialog as context, the call is dropped if the dialog is gone
            // first.
            QTimer::singleShot(0, &dialog, [this, &dialog] { Respond(dialog); });
            dialog.ShowModal();
        });
    }

    void Respond(frmSubversionNotFound& dialog)
    {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("tbUnixPathToSubversion"));
        Prefilled << field->text();
        // An empty queue counts as Cancel too; removeFirst is guarded because it must not run on
        // an empty list.
        if (Answers.isEmpty() || !Answers.first()) {
            if (!Answers.isEmpty())
                Answers.removeFirst();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("PushButton1")), Qt::LeftButton);
            return;
        }
        // The field arrives pre-filled, and keyClicks would append to that text, so it is cleared
        // first.
        field->clear();
        QTest::keyClicks(field, *Answers.takeFirst());
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOk")), Qt::LeftButton);
    }
};

// Records every main window that is shown.
class ShownWindows : public QObject {
public:
    // Installed on qApp, it sees the Show event of every object; the destructor removes it because
    // each case keeps this object on the stack.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    int MainWindows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Counting Show events rather than checking visibility also catches a window that was
        // shown and then hidden, so MainWindows == 1 proves a single showing.
        if (event->type() == QEvent::Show && qobject_cast<frmMain*>(watched))
            ++MainWindows;
        // Returning false lets every event through, so the filter only counts.
        return false;
    }
};

frmMain* VisibleMainWindow()
{
    for (auto* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmMain*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// Quits `app` as soon as its main window is visible.
class QuitWhenMainWindowShows {
public:
    explicit QuitWhenMainWindowShows(class App& app)
    {
        QObject::connect(&m_Poll, &QTimer::timeout, [&app] {
            if (VisibleMainWindow())
                app.Quit(0);
        });
        // An interval of 0 polls on each pass of the event loop; the object must outlive App::Run,
        // since the timer dies with it.
        m_Poll.start(0);
    }

private:
    QTimer m_Poll;
};

// Every case has its own settings file.
class StartupTest : public ::testing::Test {
protected:
    PrivateConfigHome m_ConfigHome;
    ClientFolders m_Folders;
};
using TestForSubversion = StartupTest;
using Startup = StartupTest;
}

TEST_F(TestForSubversion, LooksInTheSettingThenTheFallbackThenAsks)
{
    const ClientFolders& folders = m_Folders;
    const QString withClient = folders.WithClient("client");
    const QString typedWithClient = folders.WithClient("typed");
    const QString empty = folders.Folder("empty");
    const QString fallbackWithClient = folders.WithClient("fallback-client");
    const QString fallbackEmpty = folders.Folder("fallback-empty");
    // The typed folders without their final "/": the dialog adds it.
    const QString typed = typedWithClient.chopped(1);
    const QString typedEmpty = empty.chopped(1);

    struct Case {
        const char* name;
        QString configured;
        QString fallback;
        QList<Answer> answers;
        bool found;
        QStringList prefilled;
        QString finalSetting;
    };
    // Tracing the fourth case: neither folder holds a client, so the dialog shows pre-filled with
    // fallbackEmpty; typedEmpty has no client, so it shows again, still pre-filled with the
    // fallback and not with the typed folder; typed holds one and becomes the setting. On Cancel
    // the setting is left at the fallback folder.
    const Case cases[] = {
        {"client in the configured folder", withClient, fallbackWithClient, {}, true, {}, withClient},
        {"client only in the fallback folder", empty, fallbackWithClient, {}, true, {}, fallbackWithClient},
        {"typed folder holds the client", empty, fallbackEmpty, {typed}, true, {fallbackEmpty}, typedWithClient},
        {"typed folder without client asks again with the fallback",
         empty,
         fallbackEmpty,
         {typedEmpty, typed},
         true,
         {fallbackEmpty, fallbackEmpty},
         typedWithClient},
        {"cancel", empty, fallbackEmpty, {std::nullopt}, false, {fallbackEmpty}, fallbackEmpty},
        {"cancel after a folder without client",
         empty,
         fallbackEmpty,
         {typedEmpty, std::nullopt},
         false,
         {fallbackEmpty, fallbackEmpty},
         fallbackEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        class App app;
        app.SettingsManager->Load();
        app.SettingsManager->SetSubversionPath(c.configured);
        app.SetClientFallbackFolder(c.fallback);
        ScriptedUser user{c.answers, {}};
        user.Attach(app);
        EXPECT_EQ(app.TestForSubversion(), c.found);
        EXPECT_EQ(user.Prefilled, c.prefilled);
        EXPECT_EQ(app.SettingsManager->SubversionPath(), c.finalSetting);
        EXPECT_TRUE(user.Answers.isEmpty());
    }
}

TEST_F(TestForSubversion, OnlyAnExecutableFileCountsAsClient)
{
    const ClientFolders& folders = m_Folders;
    const QString fallback = folders.WithClient("fallback");
    // These set up a folder named svn, a link to an executable client, a link to nothing, and a
    // "relative" folder under Root that does hold a client.
    QDir(folders.Folder("directory")).mkdir("svn");
    const QString executableTarget = folders.WithClient("target");
    QFile::link(executableTarget + "svn", folders.Folder("link") + "svn");
    QFile::link(folders.Root() + "/nowhere/svn", folders.Folder("dangling") + "svn");
    folders.WithClient("relative");

    struct Case {
        const char* name;
        QString configured;
        bool accepted;
    };
    const Case cases[] = {
        {"executable file", folders.WithClient("exec"), true},
        {"link to an executable file", folders.Root() + "/link/", true},
        {"file without execute permission", folders.WithFile("plain", QFile::ReadOwner | QFile::WriteOwner), false},
        {"folder named svn", folders.Root() + "/directory/", false},
        {"dangling link", folders.Root() + "/dangling/", false},
        {"relative folder", "relative/", false},
        {"empty setting", "", false},
    };
    const QString cwd = QDir::currentPath();
    // With the working directory at Root, "relative/" would resolve to a real client, so its
    // rejection shows that a relative setting is refused by its form and not because no file is
    // there.
    QDir::setCurrent(folders.Root());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        class App app;
        app.SettingsManager->Load();
        app.SettingsManager->SetSubversionPath(c.configured);
        app.SetClientFallbackFolder(fallback);
        app.SetNotFoundDialogRunner([](frmSubversionNotFound&) { FAIL() << "the dialog was shown"; });
        // The fallback holds a client, so the result is always true here; the stored path tells
        // whether the configured folder was accepted or replaced by the fallback.
        EXPECT_TRUE(app.TestForSubversion());
        EXPECT_EQ(app.SettingsManager->SubversionPath(), c.accepted ? c.configured : fallback);
    }
    QDir::setCurrent(cwd);
}

TEST_F(Startup, OpenShowsTheMainWindowAndCloseWritesTheSetting)
{
    struct Case {
        const char* name;
        QString configured;
        QString fallback;
        QString stored;
    };
    const QString configured = m_Folders.WithClient("configured");
    const QString fallback = m_Folders.WithClient("fallback");
    const Case cases[] = {
        {"client in the configured folder", configured, m_Folders.Folder("other"), configured},
        {"client only in the fallback folder", m_Folders.Folder("empty"), fallback, fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written to the private settings file before App exists, so App reads it when it runs.
        StoreSubversionPath(c.configured);
        ShownWindows shown;
        class App app;
        app.SetClientFallbackFolder(c.fallback);
        app.SetNotFoundDialogRunner([](frmSubversionNotFound&) { FAIL() << "the dialog was shown"; });
        QString title;
        bool toolbarHasPictures = false;
        QSize logsIconSize;
        QTimer poll;
        // Title, toolbar icons and LogsIcon are read while the window is visible, because after
        // Run returns the window is gone.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* window = VisibleMainWindow()) {
                title = window->windowTitle();
                toolbarHasPictures = true;
                for (const char* item : {"btnShowLogs", "btnRefresh", "btnNewFolder", "btnDelete"})
                    toolbarHasPictures =
                        toolbarHasPictures && !window->findChild<QAction*>(QString::fromLatin1(item))->icon().isNull();
                logsIconSize = app.LogsIcon ? app.LogsIcon->size() : QSize();
                app.Quit(0);
            }
        });
        poll.start(0);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(shown.MainWindows, 1);
        EXPECT_EQ(title, "Vorlane");
        EXPECT_TRUE(toolbarHasPictures);
        // The show-logs toolbar picture is there before the main window.
        EXPECT_EQ(logsIconSize, QSize(32, 32));
        EXPECT_EQ(VisibleMainWindow(), nullptr);
        // After the window closes the setting on disk holds the folder that was used: the
        // configured one, or the fallback one when the configured one had no client.
        EXPECT_EQ(StoredSubversionPath(), c.stored);
    }
}

TEST_F(Startup, CancelInTheDialogQuitsWithoutWindow)
{
    const ClientFolders& folders = m_Folders;
    StoreSubversionPath(folders.Folder("empty"));
    ShownWindows shown;
    class App app;
    app.SetClientFallbackFolder(folders.Folder("fallback"));
    ScriptedUser user{{std::nullopt}, {}};
    user.Attach(app);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(shown.MainWindows, 0);
    // The dialog shows once, pre-filled with the fallback folder even though that folder holds no
    // client.
    EXPECT_EQ(user.Prefilled, QStringList{folders.Folder("fallback")});
}

TEST_F(Startup, TerminationSignalWhileTheDialogIsOpenQuitsAndSaves)
{
    const ClientFolders& folders = m_Folders;
    StoreSubversionPath(folders.Folder("empty"));
    ShownWindows shown;
    class App app;
    app.SetClientFallbackFolder(folders.Folder("fallback"));
    bool dialogWasOpen = false;
    app.SetNotFoundDialogRunner([&](frmSubversionNotFound& dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            dialogWasOpen = dialog.isVisible();
            // SIGTERM is raised inside the dialog's modal loop; Run still returns 0, and the
            // setting is saved as the fallback folder that the dialog showed.
            std::raise(SIGTERM);
        });
        dialog.ShowModal();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(dialogWasOpen);
    EXPECT_EQ(shown.MainWindows, 0);
    EXPECT_EQ(StoredSubversionPath(), folders.Folder("fallback"));
}

TEST_F(Startup, AFolderTypedIntoTheDialogOpensTheMainWindow)
{
    const ClientFolders& folders = m_Folders;
    StoreSubversionPath(folders.Folder("empty"));
    ShownWindows shown;
    class App app;
    app.SetClientFallbackFolder(folders.Folder("fallback"));
    const QString typed = folders.WithClient("typed");
    // chopped(1) drops the final slash; the dialog adds it back, so the stored setting equals
    // typed.
    ScriptedUser user{{typed.chopped(1)}, {}};
    user.Attach(app);
    QuitWhenMainWindowShows quit(app);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(shown.MainWindows, 1);
    EXPECT_EQ(user.Prefilled, QStringList{folders.Folder("fallback")});
    EXPECT_EQ(StoredSubversionPath(), typed);
}

TEST_F(Startup, AnErrorThatNothingHandlesShowsTheMessageAndQuits)
{
    const ClientFolders& folders = m_Folders;
    QStringList messages;
    // Messages are collected instead of shown in a box; the empty presenter at 695 restores the
    // normal one for later tests.
    SetMsgBoxPresenter([&](const QString& text) { messages << text; });
    class App app;
    app.SetClientFallbackFolder(folders.WithClient("fallback"));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // An exception thrown from a timer slot inside the event loop; Run still returns 0 after
        // showing UnexpectedError once and closing the main window.
        if (VisibleMainWindow())
            throw std::runtime_error("broken");
    });
    poll.start(0);
    EXPECT_EQ(app.Run(), 0);
    SetMsgBoxPresenter({});
    EXPECT_EQ(messages, QStringList{Localization::UnexpectedError()});
    EXPECT_EQ(VisibleMainWindow(), nullptr);
}

TEST_F(Startup, ASettingsFileThatCannotBeReadIsReportedAndLeftAsItWas)
{
    // Truncated XML, text that is not XML, and XML with another root element.
    const QByteArray contents[] = {"<Settings><SubversionPath>/usr/bin/", "not xml at all", "<Other/>"};
    for (const auto& content : contents) {
        SCOPED_TRACE(content.toStdString());
        QFile file(Settings::FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        QStringList messages;
        SetMsgBoxPresenter([&](const QString& text) { messages << text; });
        ShownWindows shown;
        class App app;
        app.SetClientFallbackFolder(m_Folders.WithClient("fallback"));
        app.SetNotFoundDialogRunner([](frmSubversionNotFound&) { FAIL() << "the dialog was shown"; });
        QuitWhenMainWindowShows quit(app);
        EXPECT_EQ(app.Run(), 0);
        SetMsgBoxPresenter({});
        EXPECT_EQ(messages, QStringList{Localization::UnexpectedError()});
        EXPECT_EQ(shown.MainWindows, 0);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file is byte for byte what was written, so neither the failed read nor the quit
        // wrote the settings.
        EXPECT_EQ(file.readAll(), content);
        file.close();
    }
}

TEST_F(Startup, PreferencesOpensModallyAndClosesWithOkOrCancel)
{
    class App app;
    // PushButton1 is the dialog's Cancel button; each pass must leave no modal window behind.
    for (const char* button : {"btnOk", "PushButton1"}) {
        SCOPED_TRACE(button);
        bool wasModal = false;
        // A timer with no context object; it fires inside the modal loop that
        // FilePreferences_Action enters.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<frmPreferences*>(QApplication::activeModalWidget());
            ASSERT_NE(window, nullptr);
            wasModal = window->isModal() && window->isVisible();
            // OK is enabled only once a setting differs.
            if (QByteArray(button) == "btnOk")
                window->findChild<QCheckBox*>(QStringLiteral("chkHideSmartTags"))->click();
            QTest::mouseClick(window->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        });
        app.FilePreferences_Action();
        EXPECT_TRUE(wasModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}
