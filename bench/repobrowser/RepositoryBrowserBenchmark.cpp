// The repository browser measured whole against `svn list --xml` of the folder it shows, run
// directly, each pair alternating so that both run under the same load of the machine:
// - expanding a folder of 20,000 entries (the listing run through the window's shell, reading the
//   XML, 20,000 nodes in the tree, one paint);
// - opening on a working copy of trunk in a repository whose URL is five folders deep, as Browse
//   Repository does: from construction until the tree shows the repository's top opened down to
//   trunk, selected.
// The repositories are made once and kept under /tmp; the ratios are printed at the end.
#include "app/App.h"
#include "bench/support/AlternateTimes.h"
#include "bench/support/BenchFixture.h"
#include "bench/support/TimesReporter.h"
#include "engine/LocalRoot.h"
#include "framework/containers/StringArray.h"
#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/PluginStartup.h"
#include "framework/plugin/TreeView.h"
#include "framework/ui/HostApplication.h"
#include "repobrowser/frmRespositoryBrowser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kEntries = 20000;
const QString kFixture = QStringLiteral("/tmp/vorlane-bench-browser-20000");

QString FolderUrl() { return QStringLiteral("file://") + kFixture + QStringLiteral("/repo/big"); }

// A repository whose folder "big" holds 20,000 files, imported by an author with a long name.
void MakeFixture()
{
    BenchFixture::MakeRepository(kFixture, "big", kEntries, "entry %1 of the listing.txt",
                                 "benchmark-author-with-a-long-name");
}

const QString kDeepFixture = QStringLiteral("/tmp/vorlane-bench-browser-opening/five/folders");
constexpr int kTrunkEntries = 100;

QString TrunkUrl() { return QStringLiteral("file://") + kDeepFixture + QStringLiteral("/repo/trunk"); }
QString TrunkWorkingCopy() { return kDeepFixture + QStringLiteral("/wc"); }

// A repository at /tmp/vorlane-bench-browser-opening/five/folders/repo whose trunk holds 100
// files, and a working copy of trunk.
void MakeDeepFixture()
{
    BenchFixture::MakeRepository(kDeepFixture, "trunk", kTrunkEntries, "source file %1.cpp", "benchmark", [] {
        BenchFixture::Run("svn", {"checkout", "-q", "--non-interactive", TrunkUrl(), TrunkWorkingCopy()});
    });
}

// svn's own time, its output going into a file.
void RunSvnListXml(const QString& url)
{
    BenchFixture::Run("svn", {"list", "--xml", "--non-interactive", url}, kFixture + "/output.xml");
}

void RunSvnListXml() { RunSvnListXml(FolderUrl()); }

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
    AlternateTimes times(state);
    for (auto _ : state) {
        times.RunSvn([] { RunSvnListXml(); });
        times.Start();
        folder.SetExpanded(true, true);
        browser.Tree().repaint();
        times.Stop();
        state.PauseTiming();
        if (folder.NodeCount() != kEntries)
            state.SkipWithError("unexpected listing");
        folder.SetExpanded(false, false);
        state.ResumeTiming();
    }
    browser.close();
}

void SvnListXmlOfTrunk(benchmark::State& state)
{
    for (auto _ : state)
        RunSvnListXml(TrunkUrl());
}

// The whole opening on the working copy, up to trunk selected; the browser goes with its window.
void OpenOnWorkingCopy(benchmark::State& state)
{
    QWidget parent;
    parent.show();
    auto root = std::make_shared<LocalRoot>(FolderItem(TrunkWorkingCopy()), QString(), QString());
    AlternateTimes times(state);
    for (auto _ : state) {
        times.RunSvn([] { RunSvnListXml(TrunkUrl()); });
        times.Start();
        frmRespositoryBrowser browser(&parent, -1, root, StringArray());
        browser.show();
        // The opening runs at once after the first paint, inside one turn of the event loop.
        while (browser.isVisible() && browser.Tree().RootNodeCount() == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        times.Stop();
        state.PauseTiming();
        const TreeViewNode shown = browser.Tree().SelectedNode();
        if (!shown || shown.Text() != QStringLiteral("trunk") || shown.NodeCount() != kTrunkEntries)
            state.SkipWithError("the browser did not open down to trunk");
        browser.close();
        state.ResumeTiming();
    }
}

BENCHMARK(SvnListXml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ExpandFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(SvnListXmlOfTrunk)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(OpenOnWorkingCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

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
    MakeDeepFixture();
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
    reporter.PrintAlternateRatio("ExpandFolder", "ExpandFolder / svn list --xml", 1.2);
    reporter.PrintAlternateRatio("OpenOnWorkingCopy", "OpenOnWorkingCopy / svn list --xml of trunk", 1.5);
    benchmark::Shutdown();
    return 0;
}
