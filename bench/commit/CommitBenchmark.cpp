// Committing 5,000 ticked files in one command line through the program's runner (the line is far
// longer than one argument may be, so it reaches the interpreter as a script file; the output comes
// back through the terminal to an output window), against `svn commit` of the same targets run
// directly. Every iteration changes all 5,000 files again, outside the timing, and runs svn's own
// commit beside the program's, so that the ratio compares the two under the same load of the
// machine. svn syncs its working copy's database for every target, which on a disk takes ten times
// as long: where there is a memory file system the data lives there. It is made once and kept.
#include "app/App.h"
#include "bench/support/AlternateTimes.h"
#include "bench/support/BenchFixture.h"
#include "bench/support/ProgramBenchmarks.h"
#include "bench/support/TimesReporter.h"
#include "engine/AsyncWindow.h"
#include "engine/LocalRoot.h"
#include "engine/Settings.h"
#include "engine/SubVersionShell.h"
#include "framework/containers/StringArray.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int kFiles = 5000;

QString Fixture()
{
    static const QString folder = BenchFixture::MemoryFolder(QStringLiteral("vorlane-bench-commit-5000"));
    return folder;
}

QString WorkingCopy() { return Fixture() + QStringLiteral("/wc"); }

QString FileName(int i)
{
    return QStringLiteral("ticked file with a long name, number %1.txt").arg(i, 5, 10, QChar(u'0'));
}

void MakeFixture()
{
    BenchFixture::MakeRepository(Fixture(), "", kFiles, "ticked file with a long name, number %1.txt", "benchmark", [] {
        BenchFixture::Run("svn",
                          {"checkout", "-q", "--non-interactive", "--config-dir", Fixture() + "/config",
                           "file://" + Fixture() + "/repo", WorkingCopy()});
    });
}

// Every file gets one more line, so that a commit has all 5,000 to send.
void ChangeEveryFile()
{
    static int round = 0;
    ++round;
    for (int i = 0; i < kFiles; ++i) {
        QFile file(WorkingCopy() + u'/' + FileName(i));
        if (!file.open(QIODevice::Append) || file.write(QByteArray::number(round) + '\n') < 0)
            throw std::runtime_error("cannot change the benchmark's files");
    }
}

StringArray Targets()
{
    StringArray paths;
    for (int i = 0; i < kFiles; ++i)
        paths.Append(WorkingCopy() + u'/' + FileName(i));
    return paths;
}

// svn's own commit of the same targets, as the program's line names them.
void SvnCommitDirect(const StringArray& targets)
{
    QStringList arguments{"commit", "--non-interactive", "--config-dir", Fixture() + "/config", "-m", "direct", "-N",
                          "--"};
    for (const QString& path : targets.Items())
        arguments << path + u'@';
    BenchFixture::Run("svn", arguments);
}

// Collects what the run hands to its window, as the output window receives it.
class Receiver : public AsyncWindow {
public:
    QString output;

protected:
    void AsyncData(const QString& piece) override { output += piece; }
};

void CommitThroughRunner(SubVersionShell& shell, const QString& line)
{
    Receiver window;
    shell.RunCommandAsync(line, &window);
    while (!shell.Done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (!window.output.contains(QStringLiteral("Committed revision")))
        throw std::runtime_error("the commit failed: " + window.output.right(300).toStdString());
}

void CommitFiveThousand(benchmark::State& state)
{
    SubVersionShell shell(App().Log, *App().SettingsManager);
    const LocalRoot root{FolderItem(WorkingCopy()), QString(), QString()};
    const StringArray targets = Targets();
    AlternateTimes times(state);
    for (auto _ : state) {
        state.PauseTiming();
        ChangeEveryFile();
        state.ResumeTiming();
        times.RunSvn([&targets] { SvnCommitDirect(targets); });
        state.PauseTiming();
        ChangeEveryFile();
        const QString line = shell.CommitAsync(targets, QStringLiteral("through the runner"), root);
        state.ResumeTiming();
        times.Start();
        CommitThroughRunner(shell, line);
        times.Stop();
    }
}

BENCHMARK(CommitFiveThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    MakeFixture();
    QTemporaryDir home;
    return RunProgramBenchmarks(argc, argv, home.path(), [](const TimesReporter& reporter) {
        if (const auto ratio = reporter.Counter("CommitFiveThousand", "vs_svn"))
            std::printf("CommitFiveThousand / svn commit of the same targets (run alternately) = %.2fx\n", *ratio);
        reporter.PrintAlternateRatio("AddFiveThousandTicked",
                                     "OK's additions of 5,000 ticked files / svn add --depth empty --targets", 1.2);
        reporter.PrintAlternateRatio("CommitDialogOk",
                                     "The whole of OK, 5,000 new and 20,000 modified files ticked, / that svn add "
                                     "and the program's commit line, each alone",
                                     1.2);
    });
}
