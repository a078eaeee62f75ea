#pragma once
// A main window over real working copies of one repository (made per test):
//   trunk/a.txt, trunk/sub/b.txt, branches/b1 (a copy of trunk); the fixture's working copy is a
//   check-out of trunk. Message boxes, questions, the folder chooser and the URL picker are
//   answered by the test; the other windows are real and scripted with ModalScript.
#include "engine/LocalRoot.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/system/MessageDialog.h"
#include "mainwindow/frmMain.h"
#include "tests/support/ModalScript.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class SubversionGrid;
class SubversionTree;
class frmUpdateList;

class CommandsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString TrunkUrl() const { return svn.RepositoryUrl() + QStringLiteral("/trunk"); }
    QString BranchUrl() const { return svn.RepositoryUrl() + QStringLiteral("/branches/b1"); }
    // The check-out of trunk, registered as a working copy before the window opens.
    QString Wc() const { return m_Wc; }
    // Registers a working copy in the settings (before the window is made).
    std::shared_ptr<LocalRoot> Register(const QString& folder);
    // Makes and shows the main window.
    void OpenWindow();

    SubversionTree& Tree() const;
    SubversionGrid& Grid() const;
    // The tree's rows, top to bottom, as their folders' paths.
    QStringList TreeRows() const;
    // The working copies stored in the settings, by folder.
    static QStringList StoredRoots();
    // Selects the tree row of the folder (expanding its way) and gives the tree the focus.
    void SelectFolder(const QString& path);
    // The grid row of `name`; 0 when the grid lists no such item.
    int GridRowOf(const QString& name) const;
    // Selects the grid row of `name` and gives the grid the focus.
    void SelectRow(const QString& name);
    // svn info's item of a path ("revision", "url").
    QString InfoItem(const QString& path, const QString& item) const;
    // A change committed from another working copy: trunk/a.txt gets `text`.
    void CommitIncomingChange(const QByteArray& text);

    static void WriteFileAt(const QString& path, const QByteArray& content);

    // Presses the output window's OK once its run has ended.
    void DismissOutputWithOk();

    SvnFixture svn;
    std::unique_ptr<HostRuntime> runtime;
    std::unique_ptr<frmMain> window;
    ModalScript script;
    QStringList messages;
    QList<MessageDialog> questions;
    MessageDialog::Button answer = MessageDialog::Button::Cancel;

private:
    QString m_Wc;
};
