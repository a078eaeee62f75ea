// Every window that asks the user to type opens with the keyboard focus in its first field that
// takes typing: what the user types at once goes there, presses no button and runs no svn. A Tab
// typed after it moves on to the next field, never into a read-only one or into the text. Tab goes
// round every control that takes the focus once and comes back to the first field; Shift+Tab goes
// the same round the other way.
#include "app/App.h"
#include "config/frmEditRoot.h"
#include "config/frmPreferences.h"
#include "config/frmSubversionNotFound.h"
#include "dialogs/frmCheckOut.h"
#include "dialogs/frmCommit.h"
#include "dialogs/frmNewFolder.h"
#include "dialogs/frmProperties.h"
#include "dialogs/frmSelectRevision.h"
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
#include "framework/ui/Widgets.h"
#include "repobrowser/frmCopyTo.h"
#include "repobrowser/frmDelete.h"
#include "repobrowser/frmTag.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

const QString kTyped = QStringLiteral("a b");
const QString kTrunk = QStringLiteral("svn://host/repo/Alpha/trunk/");

// What the windows of the table are made with: a real working copy, the program's shell and the
// window that opens them.
struct Caller {
    SvnFixture& svn;
    SubVersionShell& shell;
    std::shared_ptr<LocalRoot> root;
    QWidget& window;
};

// One window and the field that must receive the typing. A value that a one-line field shows is
// selected when the window opens, so the typing replaces it.
struct Row {
    const char* name;
    const char* field;
    std::function<std::unique_ptr<QDialog>(Caller&)> make;
};

// Names the row in the test's messages.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// A working copy with one modified file, so that the commit dialog lists it and enables OK.
void ModifyAFile(const SvnFixture& svn)
{
    svn.WriteFile(QStringLiteral("notes.txt"), "one\n");
    svn.CommitAll(QStringLiteral("base"));
    svn.WriteFile(QStringLiteral("notes.txt"), "two\n");
}

const Row kRows[] = {
    {"Commit", "tbComment",
     [](Caller& c) {
         ModifyAFile(c.svn);
         return std::make_unique<frmCommit>(c.svn.WorkingCopy(), c.shell, *c.root, &c.window);
     }},
    {"CheckOut", "tbRepository",
     [](Caller& c) {
         App().SettingsManager->SetLastServerPath("svn://host/repo/");
         return std::make_unique<frmCheckOut>(&c.window, FolderItem(c.svn.Root() + "/new"), c.shell);
     }},
    {"NewLocalFolder", "tbFolderName", [](Caller&) { return std::make_unique<frmNewFolder>(true); }},
    {"NewRepositoryFolder", "tbFolderName", [](Caller&) { return std::make_unique<frmNewFolder>(false); }},
    {"RevisionChooserAtARevision", "tbRevision",
     [](Caller&) { return std::make_unique<frmSelectRevision>(57, false); }},
    {"Tag", "tbVersion",
     [](Caller& c) { return std::make_unique<frmTag>(&c.window, kTrunk, -1, "svn://host/repo/Alpha/Tags/", "Alpha"); }},
    {"CopyOfAFolderDroppedWithItsName", "tbRename",
     [](Caller& c) {
         return std::make_unique<frmCopyTo>(&c.window, kTrunk, "svn://host/repo/Alpha/branches/", -1, c.shell, c.root,
                                            false);
     }},
    // A file takes no new name: its rename field is disabled, so the comment is the first field.
    {"CopyOfAFile", "tbComment",
     [](Caller& c) { return std::make_unique<frmCopyTo>(&c.window, kTrunk + "main.c", -1, c.shell, c.root, false); }},
    {"Delete", "tbComment", [](Caller&) { return std::make_unique<frmDelete>(); }},
    {"Preferences", "tbTagsDirectoryNames",
     [](Caller&) {
         App().SettingsManager->SetTagsFolderName("Tags");
         return std::make_unique<frmPreferences>();
     }},
    {"EditWorkingCopy", "tbDirectoryIgnores",
     [](Caller& c) { return std::make_unique<frmEditRoot>(c.root, c.shell, &c.window); }},
    {"SubversionNotFound", "tbUnixPathToSubversion",
     [](Caller&) { return std::make_unique<frmSubversionNotFound>("/opt/svn/bin/"); }},
    {"FileInformationOfAFolder", "tbIgnoreMask",
     [](Caller& c) { return std::make_unique<frmProperties>(c.svn.WorkingCopy(), c.shell, *c.root, &c.window); }},
};

// The text of the field of that name: a one-line or a multi-line one.
QString FieldText(const QWidget& window, const char* name)
{
    if (auto* line = window.findChild<QLineEdit*>(QString::fromLatin1(name)))
        return line->text();
    if (auto* area = window.findChild<QPlainTextEdit*>(QString::fromLatin1(name)))
        return Widgets::TypedText(*area);
    ADD_FAILURE() << "no field " << name;
    return {};
}

// Closes and names every other window that shows while the user types: a button that the typing
// pressed may open one modally, which would otherwise wait for the user.
class StrayWindows {
public:
    StrayWindows(const QWidget& window, const QWidget& caller)
    {
        QObject::connect(&m_Poll, &QTimer::timeout, &m_Poll, [this, &window, &caller] {
            for (QWidget* other : QApplication::topLevelWidgets()) {
                if (other->isVisible() && other != &window && other != &caller) {
                    m_Seen.append(other->windowTitle());
                    other->close();
                }
            }
        });
        m_Poll.start(20);
    }
    const QStringList& Seen() const { return m_Seen; }

private:
    QTimer m_Poll;
    QStringList m_Seen;
};

// Types `text` key by key into whichever control has the focus when the key arrives; a '\t' is the
// Tab key.
void TypeAsTheUser(const QString& text)
{
    for (const QChar key : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control has the focus";
        if (key == u'\t')
            QTest::keyClick(focus, Qt::Key_Tab);
        else
            QTest::keyClicks(focus, QString(key));
    }
}

class TypingAtOpening : public ::testing::TestWithParam<Row> {
protected:
    TypingAtOpening()
    {
        SetMsgBoxPresenter([this](const QString& text) { messages.append(text); });
        caller.show();
    }
    ~TypingAtOpening() override { SetMsgBoxPresenter({}); }

    SvnFixture svn;
    SubVersionShell shell{App().Log, *App().SettingsManager};
    std::shared_ptr<LocalRoot> root = std::make_shared<LocalRoot>(FolderItem(svn.WorkingCopy()), QString(), QString());
    QWidget caller;
    QStringList messages;
};

} // namespace

TEST_P(TypingAtOpening, GoesIntoTheFirstFieldAndPressesNothing)
{
    const Row& row = GetParam();
    Caller made{svn, shell, root, caller};
    std::unique_ptr<QDialog> window = row.make(made);
    ASSERT_EQ(messages, QStringList());
    App().Log = StringArray();

    window->show();
    window->activateWindow();
    ASSERT_TRUE(Waiting::Until([&] { return window->isActiveWindow(); }));
    StrayWindows strays(*window, caller);
    TypeAsTheUser(kTyped);
    QCoreApplication::processEvents();

    EXPECT_EQ(FieldText(*window, row.field), kTyped);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(strays.Seen(), QStringList());
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(App().Log.Items(), QStringList()) << "svn ran while the user typed";
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithAField, TypingAtOpening, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

namespace {

// A place of the round that Tab makes: a control by its name, else its class and its parent's
// name. The radio buttons of one group are one place: Tab reaches the group once (Qt then keeps
// Tab focus only on the button that last had the focus) and the arrow keys move within it.
QString Place(const QWidget* control)
{
    if (!control)
        return QStringLiteral("(none)");
    if (const auto* radio = qobject_cast<const QRadioButton*>(control); radio && radio->autoExclusive())
        return QStringLiteral("the radio buttons in ") + Place(radio->parentWidget());
    if (!control->objectName().isEmpty())
        return control->objectName();
    return QString::fromLatin1(control->metaObject()->className()) + QStringLiteral(" in ") +
        Place(control->parentWidget());
}

QStringList Places(const QList<QWidget*>& controls)
{
    QStringList places;
    for (const QWidget* control : controls)
        places.append(Place(control));
    return places;
}

// The places of `window` that the keyboard can reach, each once: the controls that are shown,
// enabled and take the focus by Tab. A control that hands its focus to another (through a focus
// proxy) is that other one.
QStringList TabStops(const QWidget& window)
{
    QStringList stops;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->window() == &window && !control->focusProxy() && control->isVisible() && control->isEnabled() &&
            (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            stops.append(Place(control));
    }
    stops.removeDuplicates();
    return stops;
}

// Presses `key` `times` times, each time on the control that has the focus then, and answers the
// control that has the focus after each press.
QList<QWidget*> PressOnTheFocus(Qt::Key key, Qt::KeyboardModifiers modifiers, qsizetype times)
{
    QList<QWidget*> visited;
    for (qsizetype press = 0; press < times; ++press) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, key, modifiers);
        visited.append(QApplication::focusWidget());
    }
    return visited;
}

// The same windows, walked round with Tab and with Shift+Tab.
class TabbingRound : public TypingAtOpening {};

} // namespace

TEST_P(TabbingRound, VisitsEveryControlOnceAndComesBackBothWays)
{
    const Row& row = GetParam();
    Caller made{svn, shell, root, caller};
    std::unique_ptr<QDialog> window = row.make(made);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(Waiting::Until([&] { return window->isActiveWindow(); }));
    StrayWindows strays(*window, caller);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->objectName(), QString::fromLatin1(row.field));
    QStringList stops = TabStops(*window);

    // Forward: every place once, back in the first field at the end.
    const QStringList forward = Places(PressOnTheFocus(Qt::Key_Tab, Qt::NoModifier, stops.size()));
    ASSERT_FALSE(forward.isEmpty());
    EXPECT_EQ(forward.last(), Place(first)) << forward.join(u", ").toStdString();
    QStringList visited = forward;
    visited.sort();
    stops.sort();
    EXPECT_EQ(visited, stops);

    // Backward from the first field: the same round the other way.
    first->setFocus(Qt::TabFocusReason);
    const QStringList backward = Places(PressOnTheFocus(Qt::Key_Backtab, Qt::ShiftModifier, stops.size()));
    QStringList reversed(forward.rbegin() + 1, forward.rend());
    reversed.append(Place(first));
    EXPECT_EQ(backward, reversed);

    EXPECT_EQ(strays.Seen(), QStringList());
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryWindowWithAField, TabbingRound, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

namespace {

// Keys typed in a window after it opens, a Tab as '\t'.
struct TabRow {
    const char* name;
    QString keys;
    std::function<std::unique_ptr<QDialog>(QWidget& caller, SubVersionShell& shell)> make;
    std::vector<std::pair<const char*, QString>> fields; // what each named field holds afterwards
    const char* focusAfter;                              // the control that has the focus then
};

void PrintTo(const TabRow& row, std::ostream* out) { *out << row.name; }

std::unique_ptr<QDialog> MakeTag(QWidget& caller, SubVersionShell&)
{
    return std::make_unique<frmTag>(&caller, kTrunk, -1, "svn://host/repo/Alpha/Tags/", "Alpha");
}

const TabRow kTabRows[] = {
    // The version, then the log message: the read-only paths between them are skipped.
    {"TagVersionThenComment", "1\tc d\t", MakeTag, {{"tbVersion", "1"}, {"tbComment", "c d"}}, "PushButton1"},
    // Once the version enables OK, Tab goes on to OK and round the paths back to the version,
    // whose text it selects, so a new version replaces the one typed first.
    {"TagRoundBackToTheVersion", "1\tc d\t\t\t\t\t2", MakeTag, {{"tbVersion", "2"}, {"tbComment", "c d"}}, "tbVersion"},
    // Tab leaves the log message as it leaves every other comment field, and types no tab into it:
    // a file takes no new name, so the next control is the From path.
    {"CopyCommentThenTab",
     "c d\t",
     [](QWidget& caller, SubVersionShell& shell) {
         auto root = std::make_shared<LocalRoot>(FolderItem("/tmp"), QString(), QString());
         return std::make_unique<frmCopyTo>(&caller, kTrunk + "main.c", -1, shell, root, false);
     },
     {{"tbComment", "c d"}},
     "tbFromPath"},
};

class TabbingOn : public ::testing::TestWithParam<TabRow> {};

} // namespace

TEST_P(TabbingOn, TypesEachPartIntoItsField)
{
    const TabRow& row = GetParam();
    SubVersionShell shell(App().Log, *App().SettingsManager);
    QWidget caller;
    caller.show();
    std::unique_ptr<QDialog> window = row.make(caller, shell);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(Waiting::Until([&] { return window->isActiveWindow(); }));
    TypeAsTheUser(row.keys);
    QCoreApplication::processEvents();

    for (const auto& [field, text] : row.fields)
        EXPECT_EQ(FieldText(*window, field), text) << field;
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QString::fromLatin1(row.focusAfter));
}

INSTANTIATE_TEST_SUITE_P(WindowsWithALogMessage, TabbingOn, ::testing::ValuesIn(kTabRows),
                         [](const ::testing::TestParamInfo<TabRow>& info) { return std::string(info.param.name); });
