// Parsing `svn status --xml -v` of 10,000 items and `svn list --xml` of 10,000 entries, against the time
// svn itself takes to print those outputs on this machine. The repository and working copy are made
// once and kept under /tmp; every run times both svn and the parsers and prints their ratio.
#include "bench/support/BenchFixture.h"
#include "bench/support/TimesReporter.h"
#include "engine/ListingReader.h"
#include "engine/StatusParser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {
constexpr int ItemCount = 10000;
const QString Fixture = QStringLiteral("/tmp/vorlane-bench-parsers-10000");

// Runs svn with its output going to `outputFile`, or read back when that is empty.
QString Svn(const QStringList& arguments, const QString& outputFile = {})
{
    QProcess svn;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    environment.remove("LANGUAGE");
    svn.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        svn.setStandardOutputFile(outputFile);
    svn.start("svn", QStringList{"--non-interactive", "--config-dir", Fixture + "/config"} + arguments);
    if (!svn.waitForFinished(-1) || svn.exitCode() != 0)
        throw std::runtime_error("svn failed: " + svn.readAllStandardError().toStdString());
    // The runner hands output over with every line end as CR.
    return QString::fromUtf8(svn.readAllStandardOutput()).replace(u'\n', u'\r');
}

// svn's own time: printing into a file, so that no reading on our side is counted.
void TimeSvn(benchmark::State& state, const QStringList& arguments)
{
    const QString outputFile = Fixture + "/output.txt";
    for (auto _ : state)
        Svn(arguments, outputFile);
}

// A repository whose trunk holds 10,000 files, and a working copy of it.
void MakeFixture()
{
    BenchFixture::MakeRepository(Fixture, "trunk", ItemCount, "item %1 of the benchmark.txt",
                                 "benchmark-author-with-a-long-name", [] {
                                     Svn({"checkout", "-q", "file://" + Fixture + "/repo/trunk", Fixture + "/wc"});
                                 });
}

QStringList StatusArguments() { return {"status", "--xml", "-v", Fixture + "/wc"}; }
QStringList ListArguments() { return {"list", "--xml", "file://" + Fixture + "/repo/trunk"}; }

struct CountingListener : IRepositoryListener {
    int entries = 0;
    void OnAddItem(const QString&, const QString&, const QString&) override { ++entries; }
    void OnError(const QString&) override {}
};

void SvnStatusVerbose(benchmark::State& state) { TimeSvn(state, StatusArguments()); }

void ParseStatusVerbose(benchmark::State& state)
{
    const QString output = Svn(StatusArguments());
    for (auto _ : state) {
        const auto collection = StatusParser::Parse(output, StatusParser::Query::WorkingCopy, RunVerdict::Succeeded);
        if (collection->Count() != ItemCount + 1)
            state.SkipWithError("unexpected item count");
        benchmark::DoNotOptimize(collection);
    }
}

void SvnListXml(benchmark::State& state) { TimeSvn(state, ListArguments()); }

void ParseListXml(benchmark::State& state)
{
    const QString output = Svn(ListArguments());
    for (auto _ : state) {
        CountingListener listener;
        ListingReader reader(listener);
        reader.Read(output);
        if (!reader.Finish(output, RunVerdict::Succeeded) || listener.entries != ItemCount)
            state.SkipWithError("unexpected listing");
        benchmark::DoNotOptimize(listener.entries);
    }
}

BENCHMARK(SvnStatusVerbose)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(ParseStatusVerbose)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SvnListXml)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(ParseListXml)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parser's time as a share of svn's own, measured in the same run.
void PrintShare(const TimesReporter& reporter, const std::string& parser, const std::string& client)
{
    if (const auto ratio = reporter.Ratio(parser, client))
        std::printf("%s / %s = %.1f%% (goal: below 10%%) %s\n", parser.c_str(), client.c_str(), *ratio * 100,
                    *ratio < 0.10 ? "ok" : "TOO SLOW");
}
}

int main(int argc, char** argv)
{
    MakeFixture();
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintShare(reporter, "ParseStatusVerbose", "SvnStatusVerbose");
    PrintShare(reporter, "ParseListXml", "SvnListXml");
    benchmark::Shutdown();
    return 0;
}
