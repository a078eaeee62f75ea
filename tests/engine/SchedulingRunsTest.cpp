// What each run of a many-items add or delete takes, read from svn 1.14's own answers to several
// targets (recorded by hand from `svn add --depth empty` and `svn delete` with the refusals named).
#include "engine/SchedulingRuns.h"

#include "tests/support/QStringPrinter.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using Operation = SchedulingRuns::Operation;

// One run: what svn printed (LF for the runner's CR) and whether it failed.
struct Run {
    QString output;
    // Whether the runner counted the run as failed. Several cases fail with warnings only, and the
    // paths must still be counted.
    RunVerdict verdict;
};

// `paths` are all the items asked for, the whole of the first run; `runs` are svn's answers to the
// first run and to each later one, in order.
struct Case {
    const char* name;
    Operation operation;
    QStringList paths;
    QList<Run> runs;
    // The paths of each run after the first, then of none; and the paths handled in the end.
    QList<QStringList> laterRuns;
    // The count of given paths that svn reported on, added or refused by name. A path a refusal
    // does not name stays unhandled: in the "/elsewhere" case only /wc/n1 counts, so the result is
    // 1.
    int handled;
};

const RunVerdict kFailed = RunVerdict::Failed;
const RunVerdict kSucceeded = RunVerdict::Succeeded;

// A path holding a bell character. svn writes it as "\007" in its refusal, and the run must still
// match that text to this path.
const QString kBell = QStringLiteral("/wc/new/bell\u0007.txt");

const Case kCases[] = {
    {"every item added",
     Operation::Add,
     {"/wc/n1", "/wc/dir", "/wc/dir/b"},
     {{"A         /wc/n1\nA  (bin)  /wc/dir\nA         /wc/dir/b\n", kSucceeded}},
     {{}},
     3},
    {"items skipped with warnings: the run goes on and fails at its end",
     Operation::Add,
     {"/wc/n1", "/wc/v.txt", "/wc/n2", "/wc/gone.txt"},
     {{"A         /wc/n1\nsvn: warning: W150002: '/wc/v.txt' is already under version control\nA         /wc/n2\n"
       "svn: warning: W155010: '/wc/gone.txt' not found\n"
       "svn: E200009: Could not add all targets because some targets don't exist\n"
       "svn: E200009: Could not add all targets because some targets are already versioned\n"
       "svn: E200009: Illegal target for the requested operation\n",
       kFailed}},
     {{}},
     4},
    {"an item in a folder not versioned ends the run there",
     Operation::Add,
     {"/wc/n1", "/wc/x/a.txt", "/wc/n2"},
     {{"A         /wc/n1\n"
       "svn: E150000: Can't find parent directory's node while trying to add '/wc/x/a.txt'\n"
       "svn: E155010: The node '/wc/x' was not found.\n",
       kFailed},
      {"A         /wc/n2\n", kSucceeded}},
     {{"/wc/n2"}, {}},
     3},
    {"a control character, written escaped, ends the run there",
     Operation::Add,
     {"/wc/n1", kBell, "/wc/n2"},
     {{"A         /wc/n1\nsvn: E160005: Invalid control character '0x07' in path '/wc/new/bell\\007.txt'\n", kFailed},
      {"A         /wc/n2\n", kSucceeded}},
     {{"/wc/n2"}, {}},
     3},
    {"a refusal that names no item ends the run at it; the next run begins there and is refused at once",
     Operation::Add,
     {"/wc/n1", "/elsewhere/o.txt", "/wc/n2"},
     {{"A         /wc/n1\nsvn: E155007: '/elsewhere' is not a working copy\n", kFailed},
      {"svn: E155007: '/elsewhere' is not a working copy\n", kFailed}},
     {{"/elsewhere/o.txt", "/wc/n2"}, {}},
     1},
    {"the content of a refused folder is refused with it",
     Operation::Add,
     {"/wc/n1", "/wc/odd\u0001", "/wc/odd\u0001/a", "/wc/odd\u0001/sub", "/wc/odd\u0001/sub/b", "/wc/odd\u0001x",
      "/wc/n2"},
     {{"A         /wc/n1\nsvn: E160005: Invalid control character '0x01' in path '/wc/odd\\001'\n", kFailed},
      {"A         /wc/odd\u0001x\nA         /wc/n2\n", kSucceeded}},
     {{"/wc/odd\u0001x", "/wc/n2"}, {}},
     7},
    {"a working copy locked by another svn refuses every item",
     Operation::Add,
     {"/wc/n1", "/wc/n2"},
     {{"svn: E155004: Run 'svn cleanup' to remove locks (type 'svn help cleanup' for details)\n"
       "svn: E155004: Working copy '/wc' locked.\nsvn: E155004: '/wc' is already locked.\n",
       kFailed}},
     {{}},
     0},
    {"deleting a folder also deletes what it holds",
     Operation::Delete,
     {"/wc/md", "/wc/md/a.txt", "/wc/m.txt"},
     {{"D         /wc/md\nD         /wc/md/a.txt\nD         /wc/md/sub\nD         /wc/m.txt\n", kSucceeded}},
     {{}},
     3},
    {"one item with changes refuses the whole delete: the others go in the next run",
     Operation::Delete,
     {"/wc/miss.txt", "/wc/it's changed.txt", "/wc/miss2.txt"},
     {{"svn: E195006: Use --force to override this restriction (local modifications may be lost)\n"
       "svn: E195006: '/wc/it's changed.txt' has local modifications -- commit or revert them first\n",
       kFailed},
      {"D         /wc/miss.txt\nD         /wc/miss2.txt\n", kSucceeded}},
     {{"/wc/miss.txt", "/wc/miss2.txt"}, {}},
     3},
    {"an item no longer versioned refuses the whole delete",
     Operation::Delete,
     {"/wc/miss.txt", "/wc/forgotten.txt"},
     {{"svn: E200005: Use --force to override this restriction (local modifications may be lost)\n"
       "svn: E200005: '/wc/forgotten.txt' is not under version control\n",
       kFailed},
      {"D         /wc/miss.txt\n", kSucceeded}},
     {{"/wc/miss.txt"}, {}},
     2},
    {"a delete refused as a whole names no item",
     Operation::Delete,
     {"/wc/miss.txt"},
     {{"svn: E155004: Working copy '/wc' locked.\n", kFailed}},
     {{}},
     0},
};

} // namespace

TEST(SchedulingRuns, EachRunTakesWhatSvnHasNotHandled)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new SchedulingRuns' first run is every path, in the given order.
        SchedulingRuns runs(c.operation, c.paths);
        EXPECT_EQ(runs.NextRun(), c.paths);
        // Equal sizes let laterRuns be indexed by the same i as runs; an empty expected list means
        // no further run.
        ASSERT_EQ(c.runs.size(), c.laterRuns.size());
        for (qsizetype i = 0; i < c.runs.size(); ++i) {
            // The table writes line ends as LF for readability; here they become the CR the runner
            // hands over.
            runs.RunEnded(QString(c.runs[i].output).replace(u'\n', u'\r'), c.runs[i].verdict);
            EXPECT_EQ(runs.NextRun(), c.laterRuns[i]) << "after run " << i + 1;
        }
        EXPECT_EQ(runs.Handled(), c.handled);
    }
}

// What svn writes of the items arrives in pieces cut anywhere; the count of handled paths grows as
// their lines complete, and the run's whole answer, which holds them again, counts each once.
TEST(SchedulingRuns, PiecesCutAnywhereAreCountedAsTheirLinesComplete)
{
    SchedulingRuns runs(Operation::Add, {"/wc/a b", "/wc/c", "/wc/d", "/wc/e"});
    // Read answers false while no line has ended yet. Here "A" and the start of the path arrive in
    // separate pieces.
    EXPECT_FALSE(runs.Read(u"A      "));
    EXPECT_FALSE(runs.Read(u"   /wc/a"));
    // This piece ends two lines: "/wc/a b", whose space belongs to the path, and "/wc/c", which
    // carries the "(bin)" mark. Read answers true and the count becomes 2.
    EXPECT_TRUE(runs.Read(u" b\rA  (bin)  /wc/c\rA    "));
    EXPECT_EQ(runs.Handled(), 2);
    EXPECT_TRUE(runs.Read(u"     /wc/e\r"));
    EXPECT_EQ(runs.Handled(), 3);
    // The whole answer repeats the three lines already counted, and the count does not double.
    // Only the warning about /wc/d adds one, giving 4.
    runs.RunEnded(u"svn: warning: W150002: '/wc/d' is already under version control\r"
                  u"svn: E200009: Could not add all targets because some targets are already versioned\r"
                  u"A         /wc/a b\rA  (bin)  /wc/c\rA         /wc/e\r",
                  RunVerdict::Failed);
    EXPECT_EQ(runs.Handled(), 4);
    // Although the run failed, every path has been handled, so no further run is needed.
    EXPECT_EQ(runs.NextRun(), QStringList());
}
