#pragma once
class QWidget;

// A stand-in for a screen reader on the accessibility bus. Start turns Qt's accessibility on as the
// platform does when a reader comes up, so the views announce every change and Qt's accessibility
// cache keeps the entries handed out; from then on every event the program raises is answered as a
// reader answers it, by reading the entry the event names (for a list, table or tree also its
// visible cells). ReadWindow reads a whole window as a reader's review of it does.
namespace ScreenReader {

void Start();

// What reading a window met: its accessible entries, and the visible cells of its lists, tables
// and trees among them.
struct Reading {
    int Entries = 0;
    int Cells = 0;
};

// Reads every accessible entry of `window` (name, description, state, place), and every visible
// cell of each list, table and tree in it.
Reading ReadWindow(QWidget& window);

// Whether every list, table and tree shown in `window` that holds rows shows a reader its visible
// cells. A view lays out rows it was given on a later turn of the event loop; until then a reader
// finds none of them, so a window is read once this answers true.
bool ShowsRows(QWidget& window);

} // namespace ScreenReader
