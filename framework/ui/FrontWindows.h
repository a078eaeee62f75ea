#pragma once
class QWidget;

// Brings the program's windows to the front, as a later start of the program asks: every visible
// window comes out of the dock and is raised, `main` (when given) is activated, and the active modal
// window (a start-up dialog, an error box, a dialog over the main window) comes in front of them
// all and is activated. A start-up dialog comes forward so even before there is a main window.
void BringWindowsToFront(QWidget* main = nullptr);
