// The history of the folders shown: the A, B, C, D walk, the 10-entry limit and repeats.
#include "mainwindow/FolderHistory.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Wraps a FolderHistory and logs each call of its BackEnabled and ForwardEnabled callbacks as
// text; arg(bool) prints the flag as 1 or 0, so the log reads "Back 1" or "Forward 0".
struct Recorder {
    FolderHistory history;
    QStringList events;
    Recorder()
    {
        history.BackEnabled = [this](bool on) { events << QStringLiteral("Back %1").arg(on); };
        history.ForwardEnabled = [this](bool on) { events << QStringLiteral("Forward %1").arg(on); };
    }
    // Hands over the events logged since the last call and empties the log, so each step of a test
    // checks only what that step caused.
    QStringList Events()
    {
        QStringList taken = events;
        events.clear();
        return taken;
    }
};

} // namespace

TEST(FolderHistory, WalksBackAndForwardWithEventsOnlyAtTheEdges)
{
    Recorder r;
    struct Step {
        QString action; // a path to record, or "<" for Back, ">" for Forward
        QString shown;  // what Back or Forward answers
        QStringList back, forward, events;
    };
    // Events fire only at the edges: Back turns on when the back stack reaches two entries and off
    // when it falls to one. Back on a one-entry stack answers an empty string and changes nothing,
    // and recording D after a Back clears the forward stack, which sends "Forward 0".
    const Step steps[] = {
        {"A", "", {"A"}, {}, {}},
        {"B", "", {"A", "B"}, {}, {"Back 1"}},
        {"C", "", {"A", "B", "C"}, {}, {}},
        {"<", "B", {"A", "B"}, {"C"}, {"Forward 1"}},
        {"<", "A", {"A"}, {"C", "B"}, {"Back 0"}},
        {"<", "", {"A"}, {"C", "B"}, {}},
        {">", "B", {"A", "B"}, {"C"}, {"Back 1"}},
        {"B", "", {"A", "B"}, {"C"}, {}}, // the folder shown again: nothing changes
        {"D", "", {"A", "B", "D"}, {}, {"Forward 0"}},
        {">", "", {"A", "B", "D"}, {}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action.toStdString());
        if (step.action == "<")
            EXPECT_EQ(r.history.Back(), step.shown);
        else if (step.action == ">")
            EXPECT_EQ(r.history.Forward(), step.shown);
        else
            r.history.RecordPath(step.action);
        EXPECT_EQ(r.history.BackStack().Items(), step.back);
        EXPECT_EQ(r.history.ForwardStack().Items(), step.forward);
        EXPECT_EQ(r.Events(), step.events);
    }
}

TEST(FolderHistory, KeepsTheLastTenFoldersAndComparesPathsExactly)
{
    Recorder r;
    // Eleven paths against a limit of ten: f1, the oldest, is dropped, so the bottom entry is f2.
    for (int i = 1; i <= 11; ++i)
        r.history.RecordPath(QStringLiteral("/wc/f%1").arg(i));
    EXPECT_EQ(r.history.BackStack().Count(), 10);
    EXPECT_EQ(r.history.BackStack().Item(0), "/wc/f2");
    int steps = 0;
    // Back answers empty once one entry is left, so ten entries give nine steps, each moving one
    // path onto the forward stack.
    while (!r.history.Back().isEmpty())
        ++steps;
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(r.history.ForwardStack().Count(), 9);

    // Only f2 is left on the back stack, and F2 differs from it in case, so it is recorded as a
    // new folder and the forward stack is cleared.
    r.history.RecordPath("/wc/F2"); // another folder on a case-sensitive file system
    EXPECT_EQ(r.history.BackStack().Items(), (QStringList{"/wc/f2", "/wc/F2"}));
    EXPECT_EQ(r.history.ForwardStack().Count(), 0);
}
