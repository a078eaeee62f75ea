#pragma once
// The repository browser's commands over the real tree-view library and a fresh real repository
// per test:
//   Alpha/trunk/a.txt, Alpha/trunk/sub/, Alpha/Tags/, Tags/Alpha/, Beta/, my dir@2/x.txt, bin@2x.dat
// (r1), then Alpha/old/ made (r2) and deleted (r3).
#include "engine/LocalRoot.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/TreeView.h"
#include "repobrowser/RepositoryNode.h"
#include "repobrowser/frmRespositoryBrowser.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SvnFixture.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class BrowserCommandFixture : public ::testing::Test {
public:
    static QByteArray Binary();

    void SetUp() override;
    void TearDown() override;

    QString Url() const { return svn->RepositoryUrl(); }
    // The repository's entries below `path` as `svn list` prints them, one per line.
    QString List(const QString& path = QString()) const;
    // The newest revision of the repository.
    int Head() const;

    // A browser at `revision` on `url` (the repository's file:// URL when empty), shown and loaded,
    // with the credentials of `root` (none when nil).
    std::unique_ptr<frmRespositoryBrowser> OpenBrowser(int revision = -1, const QString& url = QString(),
                                                       std::shared_ptr<LocalRoot> root = nullptr);
    // Opens the folders of `path` (below the root; a folder ends with "/") and selects its entry.
    static void Select(frmRespositoryBrowser& browser, const QString& path);
    static RepositoryNode Selected(frmRespositoryBrowser& browser);
    // The node of `path` below the root, opening the folders on the way; nil when there is none.
    static TreeViewNode NodeAt(frmRespositoryBrowser& browser, const QString& path);
    static int RowOf(frmRespositoryBrowser& browser, const TreeViewNode& node);
    // Runs the context-menu item of the selection that reads `caption`.
    static void ChooseFromContextMenu(frmRespositoryBrowser& browser, const QString& caption);

    // Runs `act` on the first visible top-level window of type T once one shows (a modal dialog
    // opened by the code under test) and `ready` answers true for it; `seen` counts the windows
    // acted on. The check runs from the event loop, also from inside the window's own work, so a
    // condition that needs that work to go on belongs in `ready`, never in a wait inside `act`.
    template <class T>
    void WhenShown(
        std::function<void(T&)> act, std::function<bool(T&)> ready = [](T&) { return true; })
    {
        auto* timer = new QTimer(parent.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, act, ready] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* found = dynamic_cast<T*>(window); found && found->isVisible() && ready(*found)) {
                    timer->stop();
                    timer->deleteLater();
                    ++seen;
                    act(*found);
                    return;
                }
            }
        });
        timer->start();
    }

    std::unique_ptr<SvnFixture> svn;
    std::unique_ptr<QWidget> parent;
    QStringList messages;
    int seen = 0;

private:
    std::unique_ptr<HostRuntime> m_Runtime;
};
