#include "tests/accessibility/ScreenReader.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QHeaderView>
#include <QWidget>
#include <algorithm>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace ScreenReader {

namespace {

// What a reader speaks of one entry.
void Speak(QAccessibleInterface& entry)
{
    (void)entry.text(QAccessible::Name);
    (void)entry.text(QAccessible::Description);
    (void)entry.state();
    (void)entry.rect();
}

// Reads the visible cells of a list, table or tree row by row from the top, until the rows have
// left the view below; answers how many it read. Each cell is asked for by its row and column, so
// Qt hands out (and keeps) an accessible entry for it.
int ReadVisibleCells(QAccessibleTableInterface& table)
{
    int read = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        bool rowShows = false;
        for (int column = 0; column < table.columnCount(); ++column) {
            QAccessibleInterface* cell = table.cellAt(row, column);
            if (!cell || !cell->isValid() || cell->state().invisible)
                continue;
            Speak(*cell);
            rowShows = true;
            ++read;
        }
        if (!rowShows && read > 0)
            break;
    }
    return read;
}

// Reads the children of a list, table or tree that show (its headings and cells), as a reader
// that walks the view's children instead of its rows and columns does; Qt hands out an entry for
// each child asked for.
void ReadVisibleChildren(QAccessibleInterface& view)
{
    for (int i = 0; i < view.childCount(); ++i) {
        QAccessibleInterface* child = view.child(i);
        if (child && child->isValid() && !child->state().invisible)
            Speak(*child);
    }
}

void ReadEntry(QAccessibleInterface& entry, Reading& reading)
{
    if (!entry.isValid())
        return;
    Speak(entry);
    ++reading.Entries;
    if (QAccessibleTableInterface* table = entry.tableInterface()) {
        reading.Cells += ReadVisibleCells(*table);
        ReadVisibleChildren(entry);
        return;
    }
    for (int i = 0; i < entry.childCount(); ++i) {
        if (QAccessibleInterface* child = entry.child(i))
            ReadEntry(*child, reading);
    }
}

// Answers an event of the program as a reader does: it reads the entry the event names and, for a
// list, table or tree or a cell of one, the view's visible cells.
void Answer(QAccessibleEvent* event)
{
    static bool answering = false;
    if (answering)
        return;
    answering = true;
    if (QAccessibleInterface* entry = event->accessibleInterface(); entry && entry->isValid()) {
        Speak(*entry);
        QAccessibleTableInterface* table = entry->tableInterface();
        if (QAccessibleTableCellInterface* cell = entry->tableCellInterface()) {
            QAccessibleInterface* view = cell->table();
            table = view && view->isValid() ? view->tableInterface() : nullptr;
        }
        if (table)
            ReadVisibleCells(*table);
    }
    answering = false;
}

} // namespace

void Start()
{
    QAccessible::installUpdateHandler(&Answer);
    // What the platform's accessibility bridge does when the bus reports a screen reader.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

Reading ReadWindow(QWidget& window)
{
    Reading reading;
    if (QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(&window))
        ReadEntry(*entry, reading);
    return reading;
}

bool ShowsRows(QWidget& window)
{
    const QList<QAbstractItemView*> views = window.findChildren<QAbstractItemView*>();
    return std::all_of(views.begin(), views.end(), [](QAbstractItemView* view) {
        // A view's headings are read with the view.
        if (qobject_cast<QHeaderView*>(view) || !view->isVisible() || !view->model() ||
            view->model()->rowCount(view->rootIndex()) == 0)
            return true;
        QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = entry && entry->isValid() ? entry->tableInterface() : nullptr;
        return table && ReadVisibleCells(*table) > 0;
    });
}

} // namespace ScreenReader
