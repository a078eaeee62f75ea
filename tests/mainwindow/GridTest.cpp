/*
 * Tests the main-window file grid, filled with every kind of row from EveryStatusFolder. The tests
 * cover what the grid answers about its selection, how presses reach the owner's callbacks, how
 * held rows appear, and how rows are painted. The GridTest fixture sizes the grid as the main
 * window does, fills it and waits until it is exposed. The helpers and the grid's own calls count
 * rows and columns from 1, while Qt model indexes count from 0. Two more tests use the main-window
 * fixture: one checks column widths across resizes, the other saves a screenshot of the grid with
 * every status.
 */
#include "GridFixture.h"
#include "MainWindowFixture.h"
#include "framework/ui/KeyboardModifiers.h"
#include "mainwindow/ListContextBar.h"
#include "mainwindow/SubversionGridDelegate.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/Waiting.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {
// A grid filled with every kind of row, shown at the size it has in the main window.
class GridTest : public ::testing::Test {
protected:
    GridTest()
    {
        grid.resize(456, 300);
        folder.FillIn(grid);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid, Waiting::kHangGuardMs));
    }
    // Clears the keyboard probe so a test that installed one does not pass it on to later tests.
    ~GridTest() override { KeyboardModifiers::SetProbe({}); }

    // Converts a 1-based column and row to the 0-based model index and returns the centre of its
    // cell in viewport coordinates. For example, PointOf(2, 6) is the centre of model index (5,
    // 1).
    QPoint PointOf(int column, int row) const
    {
        return grid.visualRect(grid.model()->index(row - 1, column - 1)).center();
    }
    void Click(int column, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, PointOf(column, row));
    }

    // Declared before grid, so the files exist before the constructor fills the grid, and they
    // outlive it because members are destroyed in reverse order.
    EveryStatusFolder folder;
    SubversionGrid grid;
};

const std::vector<EveryStatusFolder::Item>& Items() { return EveryStatusFolder::Items(); }

// Returns the 1-based grid row of the named item, or 0 when no item has that name. For example,
// "Documentation" gives 1, "build" gives 4 and "locked here.odt" gives 8.
int IndexOf(const char* name)
{
    for (size_t i = 0; i < Items().size(); ++i)
        if (QString::fromUtf8(Items()[i].name) == QString::fromUtf8(name))
            return static_cast<int>(i) + 1;
    return 0;
}
} // namespace

TEST_F(GridTest, WithoutASelectionEveryAnswerIsEmpty)
{
    // With nothing selected, SelectedType answers -1 and FirstSelectedRow answers 0, which is
    // never a real row because rows start at 1.
    EXPECT_FALSE(grid.HasSelection());
    EXPECT_EQ(grid.SelectedType(), -1);
    EXPECT_FALSE(grid.GetSelectedFolderItem().IsValid());
    EXPECT_FALSE(grid.IsFolder());
    EXPECT_EQ(grid.SelectedItemName(), QString());
    EXPECT_EQ(grid.SelectedItemData(), nullptr);
    EXPECT_EQ(grid.GetSelectionClientPath(), QString());
    EXPECT_EQ(grid.FirstSelectedRow(), 0);
}

TEST_F(GridTest, EachRowAnswersByItsPictureAndTheDisk)
{
    for (int row = 1; row <= grid.Rows(); ++row) {
        const EveryStatusFolder::Item& item = Items()[static_cast<size_t>(row - 1)];
        SCOPED_TRACE(item.name);
        grid.SelectRow(row);
        // A conflict is read from the row's status entry, so that a folder in conflict answers it too.
        const int expectedType = item.statusCode == StatusItem::Conflicted                                   ? 0
            : item.picture == StatusPicture::DocumentIgnored || item.picture == StatusPicture::FolderIgnored ? 1
            : item.picture == StatusPicture::DocumentNonVersioned || item.picture == StatusPicture::FolderNonVersioned
            ? 2
            : -1;
        // Traced through the table: "conflicting.h" gives 0; "build" and "debug.log" give 1; "new
        // folder" and the long notes file give 2; every other row, including "added.c" and
        // "main.cpp", gives -1.
        EXPECT_EQ(grid.SelectedType(), expectedType);
        // "Documentation" has no status entry at all, yet it must still answer as a folder.
        EXPECT_EQ(grid.IsFolder(), item.folder) << "read from the disk, not from the status entry";
        EXPECT_EQ(grid.SelectedItemName(), QString::fromUtf8(item.name));
        EXPECT_EQ(grid.GetSelectionClientPath(), folder.Path(QString::fromUtf8(item.name)));
        EXPECT_EQ(grid.GetSelectedFolderItem(), FolderItem(folder.Path(QString::fromUtf8(item.name))));
        EXPECT_EQ(grid.GetSelectionSeverPath(), QString());
        // Every fixture row has row data, so the pointer is used without a check. Only "locked
        // here.odt" expects a lock token.
        EXPECT_EQ(grid.SelectedItemData()->HasLockToken(), item.lock == LockPicture::Unlock);
    }
}

TEST_F(GridTest, GetFolderItemAsksTheOwnerForTheListedFolder)
{
    // When the owner's callback is not set, GetFolderItem gives an invalid item instead of
    // failing.
    EXPECT_FALSE(grid.GetFolderItem(QStringLiteral("main.cpp")).IsValid()) << "no owner answers";
    grid.GetContextFolderItem = [this] { return FolderItem(folder.Path(QStringLiteral("Documentation"))); };
    // The name is joined under the folder the owner returns, so "index.html" ends up inside
    // "Documentation".
    EXPECT_EQ(grid.GetFolderItem(QStringLiteral("index.html")),
              FolderItem(folder.Path(QStringLiteral("Documentation/index.html"))));
    grid.GetContextFolderItem = [] { return FolderItem(); };
    EXPECT_FALSE(grid.GetFolderItem(QStringLiteral("main.cpp")).IsValid());
}

TEST_F(GridTest, SeveralSelectedRowsAnswerForTheTopmostOne)
{
    const int build = IndexOf("build");
    const int lockedHere = IndexOf("locked here.odt");
    // A click on row 8 followed by a shift-click on row 4 selects rows 4 to 8, five rows in all.
    // Every answer comes from row 4, "build", which is an ignored folder, hence type 1. Row 8, the
    // click's anchor, holds a lock token, but that token is not reported.
    Click(2, lockedHere);
    Click(1, build, Qt::ShiftModifier);
    EXPECT_EQ(grid.SelectedRowCount(), lockedHere - build + 1);
    EXPECT_EQ(grid.FirstSelectedRow(), build);
    EXPECT_TRUE(grid.HasSelection());
    EXPECT_EQ(grid.SelectedItemName(), QStringLiteral("build"));
    EXPECT_EQ(grid.GetSelectionClientPath(), folder.Path(QStringLiteral("build")));
    EXPECT_EQ(grid.SelectedType(), 1);
    EXPECT_TRUE(grid.IsFolder());
    EXPECT_FALSE(grid.SelectedItemData()->HasLockToken()) << "the lock of a later row";
}

TEST_F(GridTest, HeldRowsShowInOneUpdate)
{
    // Counts the model's insert notifications, to show that the held rows arrive in a single
    // batch.
    QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
    grid.SelectRow(2);
    grid.RemoveAllRows();
    // The model is emptied first, so the spy only sees the rows appended below.
    EXPECT_FALSE(grid.HasSelection()) << "removing the rows removes the selection";
    grid.SetLockDrawing(true);
    for (GridRow& row : folder.Rows())
        grid.AppendRow(std::move(row));
    EXPECT_EQ(grid.Rows(), static_cast<int>(Items().size()));
    // grid.Rows counts the rows already appended, while the model still holds none until drawing
    // is unlocked.
    EXPECT_EQ(grid.model()->rowCount(), 0) << "shown while drawing is locked";
    grid.SetLockDrawing(false);
    EXPECT_EQ(grid.model()->rowCount(), grid.Rows());
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(grid.CellText(SubversionGrid::StatusColumn, IndexOf("main.cpp")), QStringLiteral("modified"));
    // Asking for a row past the last one gives empty text.
    EXPECT_EQ(grid.CellText(SubversionGrid::FileColumn, grid.Rows() + 1), QString());
}

TEST_F(GridTest, PressesReachTheOwnerAfterTheGridSelectedTheRow)
{
    QStringList events;
    // Records the pressed cell together with the row already selected at that moment. This shows
    // the grid changes its selection before it calls the owner.
    grid.MouseDown = [&](int x, int y) {
        int column = 0;
        int row = 0;
        grid.CellFromPoint(x, y, column, row);
        events << QStringLiteral("down %1,%2 selected %3").arg(column).arg(row).arg(grid.FirstSelectedRow());
    };
    grid.CellDblClick = [&](int column, int row) { events << QStringLiteral("double %1,%2").arg(column).arg(row); };

    Click(3, 4);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, PointOf(2, 6));
    // A point 3 pixels above the bottom of the 300-pixel-high grid's viewport, where no row lies.
    const QPoint belowTheRows(20, grid.viewport()->height() - 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, belowTheRows);
    EXPECT_EQ(grid.FirstSelectedRow(), 0) << "a click below the rows selects none";
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, belowTheRows);
    // The expected trace reads as follows. The click on cell (3,4) selects row 4 before MouseDown
    // runs. The double click on (2,6) gives one press with row 6 already selected, then
    // CellDblClick. The click below the rows reports row -1 while row 6 is still selected. The
    // double click below then reports only a press, with nothing selected and no CellDblClick.
    EXPECT_EQ(events.join(u'|'),
              QStringLiteral("down 3,4 selected 4|down 2,6 selected 6|double 2,6|"
                             "down 1,-1 selected 6|down 1,-1 selected 0"));
}

TEST_F(GridTest, APressWithTheCommandKeyDownSelectsJustThatRow)
{
    Click(1, 1);
    Click(1, 3, Qt::ShiftModifier);
    // A click on row 1 and a shift-click on row 3 give three selected rows to start from.
    ASSERT_EQ(grid.SelectedRowCount(), 3);

    // The offscreen platform reports no keys held, so the keyboard's state comes from the probe.
    KeyboardModifiers::SetProbe([] { return Qt::KeyboardModifiers(Qt::ControlModifier); });
    // With the probe reporting Control, a Control press on row 2, already selected, still ends
    // with that single row selected.
    Click(2, 2, Qt::ControlModifier);
    EXPECT_EQ(grid.SelectedRowCount(), 1) << "the view's own Control toggle took the row out";
    EXPECT_EQ(grid.FirstSelectedRow(), 2);
    Click(2, 2, Qt::ControlModifier);
    EXPECT_EQ(grid.FirstSelectedRow(), 2) << "a second command press keeps the row";

    KeyboardModifiers::SetProbe({});
    // Once the probe is cleared, a plain click moves the selection to row 5.
    Click(2, 5);
    EXPECT_EQ(grid.FirstSelectedRow(), 5);
}

TEST_F(GridTest, RowsAlternateAndPicturesAreDrawnUnscaledAtTheirOffsets)
{
    const int selected = 2;
    grid.SelectRow(selected);
    // Converting to RGB32 lets pixels be compared as opaque colours.
    const QImage image = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int height = grid.rowHeight(0);
    // The row height is the font height plus 2, or kRowHeight when that is larger.
    EXPECT_EQ(height,
              QFontMetrics(grid.font()).height() + 2 > SubversionGrid::kRowHeight
                  ? QFontMetrics(grid.font()).height() + 2
                  : SubversionGrid::kRowHeight);

    // Backgrounds: row 1 white, row 3 light blue, the selected row in the highlight colour; the
    // name's text begins 24 pixels in, never over the picture.
    const int nameX = grid.columnViewportPosition(0);
    const int lockX = grid.columnViewportPosition(2);
    // rowViewportPosition takes a 0-based row, so 0 is the top of grid row 1 and 3 is the top of
    // grid row 4. Masking with 0xFFFFFF drops the alpha byte. Each sample sits 22 pixels into the
    // name column and one pixel below the row's top.
    EXPECT_EQ(image.pixel(nameX + 22, grid.rowViewportPosition(0) + 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(nameX + 22, grid.rowViewportPosition(3) + 1) & 0xFFFFFF, 0xEDF3FEu);
    // Row 2, "README.txt", has no lock picture, so its lock cell shows only the highlight. Setting
    // the alpha byte matches the opaque value that pixel returns.
    EXPECT_EQ(image.pixel(lockX + 18, grid.rowViewportPosition(selected - 1) + 1),
              grid.SelectionColor().rgb() | 0xFF000000u);

    for (int row = 1; row <= grid.Rows(); ++row) {
        const GridRow& content = grid.Row(row);
        SCOPED_TRACE(content.Name.toStdString());
        const int top = grid.rowViewportPosition(row - 1);
        // The background of a 1-based row: the selection colour for the selected row, otherwise
        // kOddRowColor for odd rows and kEvenRowColor for even ones.
        const QColor background = row == selected ? grid.SelectionColor()
            : row % 2 == 1                        ? QColor::fromRgb(SubversionGridDelegate::kOddRowColor)
                                                  : QColor::fromRgb(SubversionGridDelegate::kEvenRowColor);
        // Paints the picture over the row's background and requires the grabbed rectangle of the
        // same size to match it exactly, so any scaling or offset shows up as a mismatch. The
        // ASSERT only returns from the lambda.
        const auto expectPicture = [&](const Picture& picture, QPoint at) {
            ASSERT_TRUE(picture);
            QImage expected(picture->size(), QImage::Format_RGB32);
            expected.fill(background);
            QPainter(&expected).drawPixmap(0, 0, *picture);
            EXPECT_EQ(image.copy(QRect(at, picture->size())), expected);
        };
        // The status picture sits 3 pixels in and 2 pixels down from the name cell's corner. A
        // lock picture sits 1 pixel in and 1 pixel down from the lock cell's corner.
        expectPicture(SubversionGrid::PictureOf(content.Picture), QPoint(nameX, top) + QPoint(3, 2));
        if (content.Lock != LockPicture::None)
            expectPicture(SubversionGrid::PictureOf(content.Lock), QPoint(lockX, top) + QPoint(1, 1));
        // Pixels 19 to 23 at mid-height must be plain background, so the picture and the name's
        // text never touch.
        for (int x = nameX + 19; x < nameX + 24; ++x)
            EXPECT_EQ(image.pixel(x, top + height / 2), background.rgb()) << "x " << x;
    }
}

TEST_F(MainWindowTest, GridColumnsFollowEveryResize)
{
    frmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    auto* grid = window.findChild<SubversionGrid*>(QStringLiteral("grdList"));
    for (const int width : {456, 700, 300}) {
        grid->resize(width, grid->height());
        // The lock column stays at 20 and the status column at 110, while the file column takes
        // the rest. At width 456 the file column is 310; at width 300 it is 154.
        EXPECT_EQ(grid->columnWidth(2), 20);
        EXPECT_EQ(grid->columnWidth(1), 110);
        EXPECT_EQ(grid->columnWidth(0), width - 146);
    }
    window.resize(900, 600);
    // A window resize reaches the grid through layout, so the check polls until the grid has grown
    // past 456 and its file column has followed.
    EXPECT_TRUE(Waiting::Until([grid] { return grid->width() > 456 && grid->columnWidth(0) == grid->width() - 146; }))
        << grid->width() << " " << grid->columnWidth(0);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("File"));
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Status"));
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
    // An empty window says "0 items" and shows no status-bar buttons, while the context bar has
    // two.
    EXPECT_EQ(window.findChild<ListContextBar*>(QStringLiteral("statusBar"))->Text, QStringLiteral("0 items"));
    EXPECT_TRUE(window.findChild<ListContextBar*>(QStringLiteral("statusBar"))->Buttons.empty());
    EXPECT_EQ(window.findChild<ListContextBar*>(QStringLiteral("contextBar"))->Buttons.size(), 2u);
}

TEST_F(MainWindowTest, GridWithEveryStatusScreenshot)
{
    frmMain window;
    EveryStatusFolder folder;
    auto* grid = window.findChild<SubversionGrid*>(QStringLiteral("grdList"));
    folder.FillIn(*grid);
    // "main.cpp" is row 9. The status text is set by hand to match the table's 11 items, and the
    // grid gets focus so the selection is drawn as it looks in use.
    grid->SelectRow(IndexOf("main.cpp"));
    window.findChild<ListContextBar*>(QStringLiteral("statusBar"))->Text = QStringLiteral("11 items");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Waiting::kHangGuardMs));
    grid->setFocus();
    EXPECT_TRUE(window.grab().save(OutputFile(QStringLiteral("main-window-every-status.png"))));
}
