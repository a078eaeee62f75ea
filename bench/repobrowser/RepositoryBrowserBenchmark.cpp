// Expanding a folder of 10,000 entries in the repository browser, measured whole (the listing run
// through the window's shell, reading the XML, 10,000 nodes in the tree, one paint), against
// `svn list --xml` of the same folder run directly. The repository is made once and kept under
// /tmp; every run times both and prints their ratio.
#include "app/App.h"
#include "engine/LocalRoot.h"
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
#include <map>
#include <stdexcept>

namespace {

constexpr int kEntries = 10000;
const QString kFixture = QStringLiteral("/tmp/vorlane-bench-browser-10000");

QString FolderUrl() { return QStringLiteral("file://") + kFixture + QStringLiteral("/repo/big"); }

void Run(const QString& program, const QStringList& arguments, const QString& outputFile = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error("failed: " + program.toStdString());
}

// A repository whose folder "big" holds 10,000 files, imported by an author with a long name.
void MakeFixture()
{
    if (QFile::exists(kFixture + "/ready"))
        return;
    QDir(kFixture).removeRecursively();
    QDir().mkpath(kFixture + "/seed/big");
    for (int i = 0; i < kEntries; ++i) {
        QFile file(kFixture + QString("/seed/big/entry %1 of the listing.txt").arg(i, 5, 10, QChar(u'0')));
        if (!file.open(QIODevice::WriteOnly) || file.write("content\n") < 0)
            throw std::runtime_error("cannot write the benchmark's files");
    }
    Run("svnadmin", {"create", kFixture + "/repo"});
    Run("svn",
        {"import", "-q", "--non-interactive", "-m", "Benchmark folder", "--username",
         "benchmark-author-with-a-long-name", kFixture + "/seed", "file://" + kFixture + "/repo"});
    QDir(kFixture + "/seed").removeRecursively();
    QFile ready(kFixture + "/ready");
    if (!ready.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot mark the benchmark fixture");
}

// svn's own time, its output going into a file.
void SvnListXml(benchmark::State& state)
{
    for (auto _ : state)
        Run("svn", {"list", "--xml", "--non-interactive", FolderUrl()}, kFixture + "/output.xml");
}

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
    for (auto _ : state) {
        folder.SetExpanded(true, true);
        browser.Tree().repaint();
        state.PauseTiming();
        if (folder.NodeCount() != kEntries)
            state.SkipWithError("unexpected listing");
        folder.SetExpanded(false, false);
        state.ResumeTiming();
    }
    browser.close();
}

BENCHMARK(SvnListXml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(ExpandFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Prints as usual and keeps each benchmark's real time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    void PrintRatio(const std::string& browser, const std::string& client) const
    {
        const auto b = times.find(browser);
        const auto c = times.find(client);
        if (b == times.end() || c == times.end() || c->second <= 0)
            return;
        const double ratio = b->second / c->second;
        std::printf("%s / %s = %.2fx (goal: at most 1.3x) %s\n", browser.c_str(), client.c_str(), ratio,
                    ratio <= 1.3 ? "ok" : "TOO SLOW");
    }
    std::map<std::string, double> times;
};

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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("ExpandFolder/min_time:2.000/real_time", "SvnListXml/min_time:2.000/real_time");
    benchmark::Shutdown();
    return 0;
}
