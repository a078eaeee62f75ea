#pragma once
// Answers the real repository browser that the code under test opens as a URL picker: once it has
// finished opening (its selection shows `shownUrl`), it browses at `revision` when that is not
// HEAD, selects `path` below its root (names separated by "/", as the tree shows them) and presses
// OK. Needs the tree-view plug-in loaded.
#include "dialogs/frmSelectRevision.h"
#include "framework/plugin/TreeView.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/support/BrowserNavigationProbe.h"
#include "tests/support/ModalScript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace RepositoryBrowserScript {

inline void Choose(ModalScript& script, const QString& shownUrl, const QString& path, int revision = -1)
{
    script.WhenShown<frmRespositoryBrowser>(
        [&script, path, revision](frmRespositoryBrowser& browser) {
            if (revision != -1) {
                script.WhenShown<frmSelectRevision>([revision](frmSelectRevision& chooser) {
                    chooser.findChild<QRadioButton*>("optOlder")->click();
                    chooser.findChild<QLineEdit*>("tbRevision")->setText(QString::number(revision));
                    chooser.findChild<QPushButton*>("btnOk")->click();
                });
                browser.findChild<QToolButton*>("btnRevision")->click();
            }
            TreeViewNode node = browser.Tree().RootNodes(0);
            for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
                node.SetExpanded(true, true);
                TreeViewNode found;
                for (int i = 0; i < node.NodeCount() && !found; ++i)
                    if (node.Node(i).Text() == name)
                        found = node.Node(i);
                if (!found) {
                    ADD_FAILURE() << "the browser shows no " << name.toStdString();
                    browser.close();
                    return;
                }
                node = found;
            }
            browser.Tree().SetSelectedIndex(node.Index());
            browser.findChild<QPushButton*>("btnOk")->click();
        },
        [shownUrl](frmRespositoryBrowser& browser) {
            return BrowserNavigationProbe::Opened(browser) && browser.Tree().SelectedIndex() >= 0 &&
                RepositoryNode::From(browser.Tree().SelectedNode()).Path() == shownUrl;
        });
}

} // namespace RepositoryBrowserScript
