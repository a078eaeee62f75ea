#pragma once
// The repository browser as tests reach it from outside: the navigation operations its commands
// use, and whether the window has opened.
#include "framework/plugin/TreeView.h"
#include "repobrowser/frmRespositoryBrowser.h"

#include <QString>

struct BrowserNavigationProbe {
    static void BrowseTo(frmRespositoryBrowser& browser, const QString& url) { browser.BrowseTo(url); }
    static QString SelectedUrl(const frmRespositoryBrowser& browser) { return browser.GetSelectedUrl(); }
    static QString SelectedName(const frmRespositoryBrowser& browser) { return browser.GetSelectedName(); }
    static bool SelectedIsFolder(const frmRespositoryBrowser& browser) { return browser.SelectedIsFolder(); }

    // Whether the window's opening has ended with its root listed. The opening runs right after
    // the first paint and turns the event loop inside each of its svn runs (with the root already
    // shown while the root's listing runs), so a script that acts on the window from the event
    // loop waits for this, as the user's input waits meanwhile.
    static bool Opened(const frmRespositoryBrowser& browser)
    {
        return browser.Tree().RootNodeCount() > 0 && browser.m_Busy == 0;
    }
};
