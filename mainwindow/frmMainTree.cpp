// The main window's side of the working-copy tree: its events, loading the working copies and the
// history buttons.
#include "frmMain.h"

#include "app/App.h"
#include "engine/LocalRoot.h"
#include "engine/SubVersionShell.h"
#include "engine/SvnOutput.h"
#include "mainwindow/ListContextBar.h"
#include "mainwindow/SubversionTree.h"

#include <QAction>

void frmMain::HookTreeEvents()
{
    lstLocalPaths->Change = [this] { lstLocalPaths_Change(); };
    lstLocalPaths->Clicked = [this] { lstLocalPaths_Clicked(); };
    lstLocalPaths->ExpansionFailed = [this](const QString& output) { lstLocalPaths_ExpansionFailed(output); };
    lstLocalPaths->NodeMouseDown = [this](const TreeViewNode&, int nodeIndex) {
        lstLocalPaths_NodeMouseDown(nodeIndex);
    };
    lstLocalPaths->BackEnabled = [this](bool enabled) { lstLocalPaths_BackEnabled(enabled); };
    lstLocalPaths->ForwardEnabled = [this](bool enabled) { lstLocalPaths_ForwardEnabled(enabled); };
    lstLocalPaths->RootDoesNotExists = [this](const std::shared_ptr<LocalRoot>& root) {
        lstLocalPaths_RootDoesNotExists(root);
    };
    ConnectCommand(btnBack, [this] { btnBack_Action(); });
    ConnectCommand(btnForward, [this] { btnForward_Action(); });
}

// Every working copy of the settings becomes a collapsed top-level row; nothing is selected.
void frmMain::LoadLocalPaths()
{
    lstLocalPaths->SetSubversion(m_Subversion.get());
    lstLocalPaths->LoadLocalPaths(App().SettingsManager->GetLocalPaths());
}

void frmMain::lstLocalPaths_Change() { UpdateCurrentView(true); }

// A click makes the tree the active list, also on its row that is selected already (which changes
// no selection): the toolbar and the menus then follow the row the user sees selected. A focus
// move from the keyboard alone re-evaluates nothing.
void frmMain::lstLocalPaths_Clicked() { CheckEnabled(); }

// A row whose sub-folders svn could not tell shows none; the status bar says why, so that the row
// does not look like a folder without versioned sub-folders.
void frmMain::lstLocalPaths_ExpansionFailed(const QString& output)
{
    statusBar->Text = SvnOutput::FirstMessage(output);
    statusBar->update();
}

void frmMain::lstLocalPaths_BackEnabled(bool enabled) { btnBack->setEnabled(enabled); }

void frmMain::lstLocalPaths_ForwardEnabled(bool enabled) { btnForward->setEnabled(enabled); }

// A working copy whose folder is gone leaves the settings without a word; the file keeps the
// removal from its next writing on.
void frmMain::lstLocalPaths_RootDoesNotExists(const std::shared_ptr<LocalRoot>& root)
{
    App().SettingsManager->DeleteLocalPath(*root);
}

void frmMain::btnBack_Action() { lstLocalPaths->Back(); }

void frmMain::btnForward_Action() { lstLocalPaths->Forward(); }
