#pragma once
// The repository browser over the real tree-view library and real svn. The shared repository
// (made once per test program; revisions by the 18-character author "alexandra_longname" and bob):
//   Alpha/trunk/a.txt, Alpha/trunk/sub/b.txt, Alpha/Tags/Alpha 1.0/ (a copy of trunk, r2)
//   Alpha/old/c.txt (deleted in r3)
//   my dir/, h#sh/, q?m/, at@2x/, lit%20/ (each holding x.txt), Ümläut/ü.txt
//   Case/Docs/upper.txt, Case/docs/lower.txt
#include "engine/LocalRoot.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/TreeView.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class BrowserFixture : public ::testing::Test {
public:
    static constexpr const char* kAuthor = "alexandra_longname";
    // The revision before the deletion of Alpha/old, and HEAD.
    static constexpr int kBeforeDeletion = 2;
    static constexpr int kHead = 3;

    static SvnFixture& Svn();
    // The repository's URL, as svn prints it.
    static QString Url() { return Svn().RepositoryUrl(); }

    void SetUp() override;
    void TearDown() override;

    // A working copy's record: credentials of none and the root option as given.
    std::shared_ptr<LocalRoot> Root(bool rootIsSameAsWorkingCopy, const QString& folder = QString()) const;

    // Shows the browser (made by the test) and lets its set-up run to the end.
    void Open(frmRespositoryBrowser* browser);

    // The rows of the tree: "text|revision|author" top to bottom, with two blanks per level.
    QStringList Rows(frmRespositoryBrowser& browser) const;
    static RepositoryNode Selected(frmRespositoryBrowser& browser);
    // The first node of that text below `parent` (the tree's top level for nil).
    static TreeViewNode Child(frmRespositoryBrowser& browser, const TreeViewNode& parent, const QString& text);

    // The parent window every browser is modal to.
    std::unique_ptr<QWidget> parent;
    QStringList messages;

private:
    std::unique_ptr<HostRuntime> m_Runtime;
};
