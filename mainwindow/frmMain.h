#pragma once
#include <QMainWindow>

class QAction;

// The main window. The application makes one after the svn client was found and shows it; it
// lives until it is closed, by the user or when the program quits.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

private:
    void CreateControls();
    void Open();

    QAction* btnShowLogs = nullptr;
    QAction* btnRefresh = nullptr;
    QAction* btnNewFolder = nullptr;
    QAction* btnDelete = nullptr;
};
