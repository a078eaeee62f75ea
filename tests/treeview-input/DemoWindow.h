#pragma once
// The demo window of the input tests: a tree of check boxes driven by mouse and keyboard.
//
//   row 0  [-] Documents        check box, mixed
//   row 1        Report.txt     check box
//   row 2        Budget.ods     check box, checked
//   row 3    [+] Drafts         check box (child Old.txt)
//   row 4        Locked.txt     check box, disabled
//   row 5  [+] Pictures         (children Beach.png, Snow.png)
//   row 6  [+] Music            (child Song.ogg)
//
// The tree is 260 x 105 pixels: rows 0 to 4 show whole, row 5 ends 5 pixels below the view. Every
// event of the tree is written to the log ("NodeMouseDown Report.txt 1") and the last entry shows
// in the status line under the tree. Drags carrying raw data "Rova" may be dropped on the tree.
#include "framework/plugin/TreeView.h"
#include "framework/plugin/TreeViewCheckboxNode.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

class DemoWindow : public QWidget {
public:
    static constexpr int kTreeWidth = 260;
    static constexpr int kTreeHeight = 105;

    DemoWindow();

    TreeView& Tree() { return *m_Tree; }
    // The tree's rows by their text, top to bottom.
    QStringList Rows();

    // A point of a row in the tree's coordinates, x from the tree's left edge, y in the middle of the
    // row as drawn now.
    QPoint RowPoint(int row, int x = 120);

    QStringList log;
    // Run after the log entry of the event of that name ("NodeMouseDown", "SelectionChanged", ...).
    std::map<QString, std::function<void()>> hooks;
    bool mouseDownAnswer = true;

private:
    void Log(const QString& entry, const QString& event);
    void Build();

    TreeView* m_Tree;
    QLabel* m_Status;
};
