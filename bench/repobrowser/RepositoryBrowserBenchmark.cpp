// Expanding a folder of 10,000 entries in the repository browser, measured whole (the listing run
// through the window's shell, reading the XML, 10,000 nodes in the tree, one paint), against
// `svn list --xml` of the same folder run directly. The repository is made once and kept under
// /tmp; every run times both, the expansion alternating with svn's own run, and prints their ratio.
#include "app/App.h"
#include "bench/support/BenchFixture.h"
#include "bench/support/TimesReporter.h"
#include "engine/LocalRoot.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"
#include "framework/ui/HostApplication.h"
#include "repobrowser/frmRespositoryBrowser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kEntries = 10000;
const QString kFixture = QStringLiteral("/tmp/vorlane-bench-browser-10000");

QString FolderUrl() { return QStringLiteral("file://") + kFixture + QStringLiteral("/repo/big"); }

// A repository whose folder "big" holds 10,000 files, imported by an author with a long name.
void MakeFixture()
{
    BenchFixture::MakeRepository(kFixture, "big", kEntries, "entry %1 of the listing.txt",
                                 "benchmark-author-with-a-long-name");
}

// svn's own time, its output going into a file.
void RunSvnListXml()
{
    BenchFixture::Run("svn", {"list", "--xml", "--non-interactive", FolderUrl()}, kFixture + "/output.xml");
}

void SvnListXml(benchmark::State& state)
{
    for (auto _ : state)
        RunSvnListXml();
}

// The whole expansion. Each iteration also runs svn directly, outside the timing, so that the
// counter "vs_svn" compares the two under the same load of the machine.
void ExpandFolder(benchmark::State& state)
{
    QWidget parent;
    parent.show();
    auto root = std::make_shared<LocalRoot>(FolderItem(kFixture), QString(), QString());
    root->RootIsSameAsWorkingCopy = true;
    frmRespositoryBrowser browser(&parent, FolderUrl(), -1, root);
    browser.show();
    while (browser.isVisible() && browser.Tree().RootNodeCount() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    TreeViewNode folder = browser.Tree().RootNodes(0);
    if (!folder) {
        state.SkipWithError("the folder did not load");
        return;
    }
    qint64 svnTime = 0;
    qint64 expandTime = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QElapsedTimer clock;
        clock.start();
        RunSvnListXml();
        svnTime += clock.nsecsElapsed();
        state.ResumeTiming();
        clock.restart();
        folder.SetExpanded(true, true);
        browser.Tree().repaint();
        expandTime += clock.nsecsElapsed();
        state.PauseTiming();
        if (folder.NodeCount() != kEntries)
            state.SkipWithError("unexpected listing");
        folder.SetExpanded(false, false);
        state.ResumeTiming();
    }
    if (svnTime > 0)
        state.counters["vs_svn"] = double(expandTime) / double(svnTime);
    browser.close();
}

BENCHMARK(SvnListXml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ExpandFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("ARBORLET_PATH"))
        qputenv("ARBORLET_PATH", ARBORLET_BUILD_PATH);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings live in a folder of their own: the benchmark never reads or writes the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    MakeFixture();
    HostApplication application(argc, argv);
    HostRuntime runtime;
    if (const QString problem = StartPlugins(runtime); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    class App app;
    app.SettingsManager->Load();
    app.SettingsManager->SetSubversionPath(QStringLiteral("/usr/bin/"));
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const auto ratio = reporter.Counter("ExpandFolder", "vs_svn"))
        std::printf("ExpandFolder / svn list --xml (run alternately) = %.2fx (goal: at most 1.3x) %s\n", *ratio,
                    *ratio <= 1.3 ? "ok" : "TOO SLOW");
    benchmark::Shutdown();
    return 0;
}
