// Clicks on the real tree view in the demo window: hit testing, the order of the events, double
// clicks, multiple selection, expanders, check boxes, the header, CancelEventAction and the right
// button.
#include "InputFixture.h"

#include "framework/plugin/HostContainers.h"

namespace {

// The fixture's row numbers are screen rows from NodesOnScreen, so they shift when a folder above
// is collapsed.
class Clicks : public InputFixture {
public:
    // Returns an empty node when NodesOnScreen gives no host array. The row goes to At unchecked,
    // so callers keep it below window->Rows().size().
    TreeViewNode NodeOnRow(int row)
    {
        const ObjectRef rows = Tree().NodesOnScreen();
        const HostObjectArray* array = HostObjectArray::From(rows.Get());
        return array ? TreeViewNode::Retain(array->At(row).Get()) : TreeViewNode();
    }
    std::vector<int> SelectedRows()
    {
        // Visits only visible rows, in ascending order, so the result compares directly with a
        // sorted expected vector.
        std::vector<int> rows;
        for (int row = 0; row < window->Rows().size(); ++row)
            if (NodeOnRow(row).Selected())
                rows.push_back(row);
        return rows;
    }
    // Only the entries of these events.
    QStringList Entries(const QStringList& events)
    {
        // Matches the first space-separated word of each entry: "NodeMouseDown Report.txt 1" is
        // kept for "NodeMouseDown". Log order is preserved.
        QStringList picked;
        for (const QString& entry : Log())
            if (events.contains(entry.section(u' ', 0, 0)))
                picked << entry;
        return picked;
    }
};

// The child box sits 18 pixels right of the top-level box (48 − 30), one indent level in the demo
// tree.
constexpr int kCheckboxX = 30;      // the check box of a top-level row
constexpr int kChildCheckboxX = 48; // the check box of a row one level deeper
constexpr int kExpanderX = 10;      // the expander of a top-level row

} // namespace

TEST_F(Clicks, NodeFromPointAnswersThePartUnderThePoint)
{
    struct Case {
        const char* what;
        QPoint point;
        int index;
        int part;
        const char* node;
    };
    // The vertical middle of screen row 1, Report.txt, the first child of the expanded Documents.
    const int row1 = window->RowPoint(1).y();
    const Case cases[] = {
        {"the scroll bar's column", {250, 20}, -1, kPartScrollbar, ""},
        {"an expander", {kExpanderX, 10}, 0, kPartExpander, "Documents"},
        {"a check box", {kCheckboxX, 10}, 0, kPartCheckbox, "Documents"},
        {"beside the box in its column", {22, 10}, 0, kPartRow, "Documents"},
        {"a row", {120, 10}, 0, kPartRow, "Documents"},
        {"a deeper check box", {kChildCheckboxX, row1}, 1, kPartCheckbox, "Report.txt"},
        {"a deeper row", {120, row1}, 1, kPartRow, "Report.txt"},
        {"left of the text, full-row highlight on", {65, row1}, 1, kPartRow, "Report.txt"},
    };
    for (const Case& c : cases) {
        // Starting both out-parameters at 99 makes a call that leaves one unset fail the
        // comparison.
        int index = 99;
        int part = 99;
        const TreeViewNode node = Tree().NodeFromPoint(c.point.x(), c.point.y(), index, part);
        EXPECT_EQ(index, c.index) << c.what;
        EXPECT_EQ(part, c.part) << c.what;
        EXPECT_EQ(node ? node.Text() : QString(), QString::fromLatin1(c.node)) << c.what;
    }

    int index = 99;
    int part = 99;
    // With full-row highlight off, x 65 on row 1 still names Report.txt, but the part becomes
    // kPartNone.
    Tree().SetMacHighlightFullRow(false);
    EXPECT_EQ(Tree().NodeFromPoint(65, row1, index, part).Text(), "Report.txt");
    EXPECT_EQ(part, kPartNone) << "left of the text without full-row highlight";

    // With the header shown, y 5 lies in the header band: no node, and index reports the column
    // instead of a row.
    Tree().SetHasHeader(true);
    Tree().repaint();
    EXPECT_FALSE(Tree().NodeFromPoint(10, 5, index, part));
    EXPECT_EQ(part, kPartHeader);
    EXPECT_EQ(index, 0) << "the column under the point";

    Tree().SetHasHeader(false);
    // Collapsing Documents leaves three top-level rows, so y 80 falls below the last of them.
    NodeOnRow(0).SetExpanded(false, true);
    Tree().repaint();
    EXPECT_FALSE(Tree().NodeFromPoint(120, 80, index, part));
    EXPECT_EQ(part, kPartRows);
    EXPECT_EQ(index, -1) << "below the last row";
}

TEST_F(Clicks, ARowClickSelectsTheRowBetweenItsEvents)
{
    // The logged point 120,28 is row 1's middle. Rows are 18 pixels apart, as row 2 logs at y 46.
    Click(1);
    EXPECT_EQ(Log(),
              QStringList({"MouseDown 120,28", "NodeMouseDown Report.txt 1", "SelectionChanged",
                           "AfterMouseDown Report.txt 1", "MouseUp 120,28"}));
    EXPECT_EQ(Tree().SelectedIndex(), 1);
    EXPECT_TRUE(Tree().hasFocus()) << "the press gave the control the focus";

    Log().clear();
    // The second click expects no NodeDoubleClick, so this gap must put it outside the
    // double-click time.
    ticks += 100;
    Click(1);
    EXPECT_EQ(Entries({"NodeMouseDown", "SelectionChanged", "AfterMouseDown"}),
              QStringList({"NodeMouseDown Report.txt 1", "AfterMouseDown Report.txt 1"}))
        << "an already selected row stays as it is";

    NodeOnRow(0).SetExpanded(false, true);
    Tree().SetSelectedIndex(1);
    Tree().repaint();
    Log().clear();
    // A click below the rows raises AfterMouseDown with no node and row −1, and leaves row 1
    // selected.
    QTest::mouseClick(&Tree(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 80));
    EXPECT_EQ(Log(), QStringList({"MouseDown 120,80", "AfterMouseDown nil -1", "MouseUp 120,80"}));
    EXPECT_EQ(Tree().SelectedIndex(), 1) << "a click below the rows selects nothing";
}

TEST_F(Clicks, TheFirstClickIsNeverTheSecondOfADoubleClick)
{
    // The host's clock starts at 0 with the runtime: a click on the top row at once is a click.
    ticks = 1;
    Log().clear();
    // Only NodeMouseDown is expected, with no NodeDoubleClick, even though the clock is just 1.
    QTest::mouseClick(&Tree(), Qt::LeftButton, Qt::NoModifier, window->RowPoint(0));
    EXPECT_EQ(Entries({"NodeMouseDown", "NodeDoubleClick"}),
              QStringList(QStringLiteral("NodeMouseDown %1 0").arg(window->Rows().at(0))));
}

TEST_F(Clicks, DoubleAndTripleClicksComeOnOneRowStrictlyInsideTheDoubleClickTime)
{
    // Each step adds ticksLater to the running clock before clicking. kDoubleClickTicks − 1 after
    // a click on the same row is a double click, while exactly kDoubleClickTicks is a fresh mouse
    // down.
    struct Step {
        int row;
        uint32_t ticksLater;
        Qt::MouseButton button;
        const char* event;
    };
    const Step steps[] = {
        {1, 0, Qt::LeftButton, "NodeMouseDown"},
        {1, kDoubleClickTicks - 1, Qt::LeftButton, "NodeDoubleClick"},
        {1, kDoubleClickTicks - 1, Qt::LeftButton, "NodeDoubleClick"}, // a third click
        {1, kDoubleClickTicks, Qt::LeftButton, "NodeMouseDown"},       // not strictly inside
        {2, 1, Qt::LeftButton, "NodeMouseDown"},                       // another row
        {2, 1, Qt::LeftButton, "NodeDoubleClick"},
        {2, 1, Qt::RightButton, "NodeMouseDown"},  // a contextual click is always a single click
        {2, 1, Qt::LeftButton, "NodeDoubleClick"}, // timed from the last click that was not contextual
    };
    for (const Step& step : steps) {
        // The clock is cumulative, so each step is timed from the previous click.
        ticks += step.ticksLater;
        Log().clear();
        QTest::mouseClick(&Tree(), step.button, Qt::NoModifier, window->RowPoint(step.row));
        EXPECT_EQ(Entries({"NodeMouseDown", "NodeDoubleClick"}),
                  QStringList(QStringLiteral("%1 %2 %3").arg(step.event, window->Rows().at(step.row)).arg(step.row)))
            << "row " << step.row << ", " << step.ticksLater << " ticks later";
    }

    // The window system's own sequence for a double click: press, release, double click, release.
    ticks += 1000;
    // The 1000 ticks added above keep this sequence from pairing with the last step's click.
    Log().clear();
    const QPoint at = window->RowPoint(2);
    const QPoint global = Tree().mapTo(window, at);
    QWindow* handle = window->windowHandle();
    // Timestamps run 11, 21, 31, 41, so Qt itself turns the second press into a double-click
    // event. The tree reports it as NodeDoubleClick between the two MouseUp entries.
    int timestamp = 1;
    for (QEvent::Type type :
         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Buttons held: left on a press and none on a release, as a real mouse reports them.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(handle, global, window->mapToGlobal(global), held, Qt::LeftButton, type, Qt::NoModifier,
                            timestamp += 10);
        // Each event is delivered before the next one is injected, keeping the tree's order of
        // events.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Entries({"NodeMouseDown", "NodeDoubleClick", "MouseUp"}),
              QStringList(
                  {"NodeMouseDown Budget.ods 2", "MouseUp 120,46", "NodeDoubleClick Budget.ods 2", "MouseUp 120,46"}));
}

TEST_F(Clicks, MultipleSelectionTogglesWithTheCommandKeyAndAddsRangesWithShift)
{
    // The anchor row is clicked plainly first, unless it is −1. selectedIndex is the expected
    // SelectedIndex, and changed says whether SelectionChanged is logged.
    struct Case {
        int anchor; // -1: nothing selected before
        int row;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> selected;
        int selectedIndex;
        bool changed;
    };
    const Case cases[] = {
        {2, 5, Qt::ShiftModifier, {2, 3, 4, 5}, 5, true},
        {5, 2, Qt::ShiftModifier, {2, 3, 4, 5}, 4, true}, // the last row newly selected
        {2, 2, Qt::ShiftModifier, {2}, 2, false},
        {-1, 3, Qt::ShiftModifier, {3}, 3, true}, // without an anchor a plain click
        {2, 4, Qt::ControlModifier, {2, 4}, 4, true},
        {2, 2, Qt::ControlModifier, {}, -1, true},
    };
    Tree().SetMultiSelection(true);
    for (const Case& c : cases) {
        // Clearing the selection before each case keeps one case's selection from leaking into the
        // next.
        Tree().SetSelectedIndex(-1);
        if (c.anchor >= 0)
            Click(c.anchor);
        // Spaces the anchor click and the modified click apart in time.
        ticks += 100;
        Log().clear();
        Click(c.row, c.modifiers);
        EXPECT_EQ(SelectedRows(), c.selected) << "anchor " << c.anchor << ", row " << c.row;
        EXPECT_EQ(Tree().SelectedIndex(), c.selectedIndex) << "anchor " << c.anchor << ", row " << c.row;
        EXPECT_EQ(Log().contains("SelectionChanged"), c.changed) << "anchor " << c.anchor << ", row " << c.row;
        ticks += 100;
    }

    // The command key on a selected row deselects it and leaves the others.
    Tree().SetSelectedIndex(-1);
    Click(1);
    Click(3, Qt::ControlModifier);
    ticks += 100;
    // Command-clicking row 1, already selected, removes only it and leaves row 3.
    Click(1, Qt::ControlModifier);
    EXPECT_EQ(SelectedRows(), std::vector<int>{3});
}

TEST_F(Clicks, TheExpanderTogglesOnlyOnAReleaseOverIt)
{
    const QPoint expander(kExpanderX, 10);
    // A press on the expander logs only MouseDown and records row 0 as pressed. No selection or
    // row event happens yet.
    Press(expander);
    EXPECT_EQ(Log(), QStringList({"MouseDown 10,10"})) << "no event of the row, no selection";
    EXPECT_EQ(Data()->PressedRow, 0);
    Release(expander);
    // The release over the expander collapses Documents, leaving the three top-level rows and
    // clearing PressedRow.
    EXPECT_EQ(Entries({"NodeCollapsed"}), QStringList({"NodeCollapsed Documents 0"}));
    EXPECT_EQ(window->Rows(), QStringList({"Documents", "Pictures", "Music"}));
    EXPECT_EQ(Data()->PressedRow, -1);
    EXPECT_EQ(Tree().SelectedIndex(), -1);

    Log().clear();
    Tree().repaint();
    Press(expander);
    // Moving onto the row's text before releasing cancels the toggle: Documents stays collapsed
    // and no AfterMouseDown is raised.
    Move(QPoint(120, 10));
    EXPECT_FALSE(NodeOnRow(0).Expanded());
    Release(QPoint(120, 10));
    EXPECT_EQ(window->Rows().size(), 3) << "moved off before the release: no toggle";
    EXPECT_EQ(Entries({"NodeExpanded", "NodeCollapsed", "AfterMouseDown"}), QStringList());
}

TEST_F(Clicks, ACheckBoxTurnsWhenReleasedOverItAndReportsTheAction)
{
    struct Case {
        // before and after are check-box states. Report.txt goes 0 → 1, Budget.ods 1 → 0, and the
        // mixed Documents 2 → 1.
        int row;
        int x;
        int before;
        int after;
    };
    const Case cases[] = {
        {1, kChildCheckboxX, 0, 1}, {2, kChildCheckboxX, 1, 0}, {0, kCheckboxX, 2, 1}, // a mixed box becomes checked
    };
    for (const Case& c : cases) {
        const TreeViewNode node = NodeOnRow(c.row);
        ASSERT_EQ(TreeViewCheckboxNode::From(node).State(), c.before) << node.Text().toStdString();
        Log().clear();
        const QPoint box = window->RowPoint(c.row, c.x);
        Press(box);
        Release(box);
        EXPECT_EQ(TreeViewCheckboxNode::From(node).State(), c.after) << node.Text().toStdString();
        // A box click raises NodeAction alone: no NodeMouseDown and no SelectionChanged.
        EXPECT_EQ(Entries({"NodeAction", "NodeMouseDown", "SelectionChanged"}),
                  QStringList(QStringLiteral("NodeAction %1 %2").arg(node.Text()).arg(c.row)));
        // Keeps each box click outside the previous one's double-click window.
        ticks += 100;
    }

    const QPoint box = window->RowPoint(1, kChildCheckboxX);
    Log().clear();
    Press(box);
    // Report.txt is checked by the first case. Its box is drawn pressed only while the pointer
    // stays over it.
    EXPECT_TRUE(CheckboxRecordOf(NodeOnRow(1)).CheckboxPressed);
    Move(window->RowPoint(1));
    EXPECT_FALSE(CheckboxRecordOf(NodeOnRow(1)).CheckboxPressed) << "drawn pressed only while over the box";
    Release(window->RowPoint(1));
    EXPECT_EQ(TreeViewCheckboxNode::From(NodeOnRow(1)).State(), 1) << "released off the box: no change";
    EXPECT_FALSE(Log().join(' ').contains("NodeAction"));

    // A disabled box takes no press: the click is one on nothing but the row's place.
    Log().clear();
    // Row 4 is Locked.txt, which Build disables.
    const QPoint disabled = window->RowPoint(4, kChildCheckboxX);
    Press(disabled);
    Release(disabled);
    EXPECT_EQ(Log(),
              QStringList({QStringLiteral("MouseDown %1,%2").arg(disabled.x()).arg(disabled.y()),
                           "AfterMouseDown Locked.txt 4",
                           QStringLiteral("MouseUp %1,%2").arg(disabled.x()).arg(disabled.y())}));
    EXPECT_EQ(TreeViewCheckboxNode::From(NodeOnRow(4)).State(), 1);
}

TEST_F(Clicks, AHeaderClickComesOnlyOnAReleaseOverThePressedColumn)
{
    Tree().SetHasHeader(true);
    Tree().SetColumnCount(2);
    // Column 0 is 100 pixels wide, so x 50 falls in column 0 and x 150 in column 1.
    Tree().SetColumnWidth(0, 100);
    Tree().repaint();

    Press(QPoint(50, 17)); // the first pixel row of the rows area still belongs to the band
    EXPECT_EQ(Data()->Header.PressedColumn, 0);
    // The release at y 5 is still over column 0, so the click counts.
    Release(QPoint(50, 5));
    EXPECT_EQ(Log(), QStringList({"MouseDown 50,17", "MouseUp 50,5", "HeaderClick 0"}));

    Log().clear();
    Press(QPoint(50, 8));
    Move(QPoint(150, 8));
    EXPECT_EQ(Data()->Header.TrackedColumn, -1) << "over another column the button is drawn up";
    Release(QPoint(150, 8));
    // A press released over column 1 gives no click. One that wanders back to column 0 before
    // release does, so only one HeaderClick is expected for the two presses.
    Press(QPoint(50, 8));
    Move(QPoint(150, 8));
    Move(QPoint(60, 8));
    Release(QPoint(60, 8));
    EXPECT_EQ(Entries({"HeaderClick"}), QStringList({"HeaderClick 0"}));

    Log().clear();
    QTest::mouseClick(&Tree(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 0));
    EXPECT_EQ(Entries({"AfterMouseDown", "HeaderClick"}), QStringList({"AfterMouseDown nil -1"}))
        << "y 0 lies in the band outside the columns";
}

TEST_F(Clicks, CancelEventActionEndsTheClickWhereItIsSet)
{
    // Setting CancelEventAction inside either handler stops the press before it selects row 1 or
    // raises SelectionChanged and AfterMouseDown. The release is still reported.
    for (const char* event : {"MouseDown", "NodeMouseDown"}) {
        window->hooks = {{event, [this] { Tree().SetCancelEventAction(true); }}};
        Log().clear();
        Click(1);
        EXPECT_EQ(Tree().SelectedIndex(), -1) << event;
        EXPECT_EQ(Entries({"SelectionChanged", "AfterMouseDown"}), QStringList()) << event;
        EXPECT_EQ(Log().last(), "MouseUp 120,28") << event << ": the press is tracked on the handler's answer";
        ticks += 100;
    }
    window->hooks = {{"MouseUp", [this] { Tree().SetCancelEventAction(true); }}};
    const QPoint expander(kExpanderX, 10);
    Press(expander);
    Release(expander);
    // Cancelled in MouseUp, the expander release leaves Documents expanded: its four children plus
    // three top-level rows make 7.
    EXPECT_EQ(window->Rows().size(), 7) << "a cancelled release toggles nothing";
}

TEST_F(Clicks, TheRightButtonSelectsTheRowAndRaisesTheContextMenuEvents)
{
    // A right press selects row 2 and raises the same row events as a left press, then
    // ConstructContextualMenu at the same point.
    RightPress(window->RowPoint(2));
    Release(window->RowPoint(2), Qt::RightButton);
    EXPECT_EQ(Log(),
              QStringList({"MouseDown 120,46 right", "NodeMouseDown Budget.ods 2", "SelectionChanged",
                           "AfterMouseDown Budget.ods 2", "ConstructContextualMenu 120,46"}))
        << "the control answers false: no release reaches it";
    EXPECT_EQ(Tree().SelectedIndex(), 2);
}
