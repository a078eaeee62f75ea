// The application's TreeView widget over the real library, painted as the user sees it: a screenshot
// for review, and the rendered control against its off-screen painting.
#include "../plugin/PluginTestSupport.h"

#include "TreeViewData.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"
#include "framework/ui/HostGraphics.h"

#include <QDir>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Takes the current style's standard icon at 16 x 16, which needs the application set up first.
QImage Icon(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which).pixmap(16, 16).toImage();
}

// A window with a three-level tree, icons, a header with three columns and a selected row.
struct ApplicationFirst {
    // As a base class this runs before TreeWindow's members, so the application exists before the
    // QWidget member is constructed.
    ApplicationFirst() { EnsureApplication(); }
};

struct TreeWindow : ApplicationFirst {
    TreeWindow()
    {
        // The message is kept rather than asserted here; each test asserts it is empty.
        problem = StartPlugins(runtime);
        window.resize(460, 300);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(8, 8, 8, 8);
        // Created with the window as parent, so the window owns it.
        tree = new TreeView(&window);
        layout->addWidget(tree);
        tree->SetHasHeader(true);
        tree->SetColumnCount(3);
        // The rows and headers are filled only when the tree invokes its Open callback, not in the
        // constructor.
        tree->Open = [this] { Fill(); };
    }

    void Fill()
    {
        tree->SetColumnWidth(0, 240);
        tree->SetColumnWidth(1, 80);
        tree->SetColumnHeaderText(0, "Name");
        tree->SetColumnHeaderText(1, "Revision");
        tree->SetColumnHeaderText(2, "Author");
        const QImage folder = Icon(QStyle::SP_DirIcon);
        const QImage file = Icon(QStyle::SP_FileIcon);
        // A negative parent appends at the top level; otherwise the node is appended under the
        // node on that row index.
        auto add = [&](int parent, const QString& text, bool isFolder, const QString& rev, const QString& author) {
            TreeViewNode node = TreeViewNode::Create(text, isFolder ? folder : file, isFolder);
            node.AddSubItem(rev);
            node.AddSubItem(author);
            if (parent < 0)
                tree->AppendNode(node);
            else
                tree->AppendNode(parent, node);
            return node;
        };
        // Children go to the row of their parent: trunk on row 0, src on row 1.
        TreeViewNode trunk = add(-1, "trunk", true, "1204", "anna");
        add(-1, "branches", true, "1187", "ben");
        add(-1, "tags", true, "1150", "anna");
        add(-1, "README.txt", false, "12", "carl");
        // Trunk is expanded before any children are added, so its first child, src, becomes row 1;
        // ten rows result: four top-level, three under trunk, three under src.
        trunk.SetExpanded(true, false);
        TreeViewNode src = add(0, "src", true, "1204", "anna");
        add(0, "docs", true, "1102", "dora");
        add(0, "Makefile", false, "1190", "ben");
        src.SetExpanded(true, false);
        add(1, "main.cpp", false, "1204", "anna");
        add(1, "tree_view.cpp", false, "1199", "ben");
        add(1, "tree_view.h", false, "1187", "ben");
    }

    HostRuntime runtime;
    QString problem;
    QWidget window;
    TreeView* tree = nullptr;
};

void Save(const QImage& image, const QString& name)
{
    // Fails the test if TEST_OUTPUT_DIR is unset; otherwise creates the directory and saves the
    // image there.
    const QString dir = qEnvironmentVariable("TEST_OUTPUT_DIR");
    ASSERT_FALSE(dir.isEmpty());
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(QDir(dir).filePath(name)));
}

TEST(TreeViewScreenshot, ThreeLevelsWithIconsHeaderAndSelection)
{
    TreeWindow w;
    ASSERT_EQ(w.problem, QString());
    w.window.show();
    // Activates the window and focuses the tree, so the selected row appears as in a focused
    // window; processEvents lets the paint happen before the grab.
    QApplication::setActiveWindow(&w.window);
    w.tree->setFocus();
    w.tree->SetSelectedIndex(2);
    QApplication::processEvents();
    Save(w.window.grab().toImage(), "treeview.png");
}

// The drawn expanders, dotted lines and a scroll bar, scrolled part of a row down.
TEST(TreeViewScreenshot, DrawnExpandersLinesAndScrollBar)
{
    TreeWindow w;
    ASSERT_EQ(w.problem, QString());
    // A smaller window, so the rows overflow and the vertical scroll bar has a range.
    w.window.resize(360, 220);
    w.tree->SetMacExpanderStyle(1);
    w.tree->SetMacDrawTreeLines(true);
    w.tree->SetNodeOddColor(QColor(0xF5, 0xF5, 0xF5));
    w.window.show();
    TreeViewNode options = TreeViewNode::Create("Options", QImage(), true);
    w.tree->AppendNode(options);
    options.SetExpanded(true, false);
    // The "Options" node is appended after the ten rows of the tree, so it sits on row 10 and its
    // three children go under it.
    const int optionsRow = 10; // below the ten rows of the tree
    for (const char* text : {"Recursive", "Keep locks", "Ignore externals"})
        w.tree->AppendNode(optionsRow, TreeViewNode::Create(text));
    w.tree->SetVerticalScrollbarValue(27);
    QApplication::processEvents();
    Save(w.window.grab().toImage(), "treeview-lines.png");
    // A maximum above 1 shows the rows really overflow the window.
    EXPECT_GT(w.tree->VerticalScrollbarMax(), 1);
}

TEST(TreeViewScreenshot, TheRenderedControlEqualsItsOffScreenPainting)
{
    TreeWindow w;
    ASSERT_EQ(w.problem, QString());
    w.window.show();
    w.tree->SetSelectedIndex(2);
    QApplication::processEvents();
    // Both images are converted to RGB32, so any difference in alpha cannot decide the comparison.
    const QImage rendered = w.tree->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // A window-sized picture; the control draws itself into the picture's graphics through its
    // draw-into entry.
    ObjectRef picture = HostPicture::New(QImage(w.window.size(), QImage::Format_ARGB32_Premultiplied));
    PluginObject graphics = HostPicture::From(picture.Get())->Graphics();
    w.tree->Control()->Call(w.tree->Control()->Behaviour().drawIntoFunction, graphics);
    // The tree's geometry is in window coordinates, so the copy cuts out the same area that the
    // widget grab shows.
    const QImage offScreen =
        HostPicture::From(picture.Get())->Image().copy(w.tree->geometry()).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rendered.size(), offScreen.size());
    EXPECT_TRUE(rendered == offScreen);
}

} // namespace
