// Reading the `svn log -v` output of 10,000 revisions as the runner hands it over, in pieces of
// 4 KiB cut anywhere, into the revision log window's entries.
#include "engine/LogParser.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRevisions = 10000;
constexpr qsizetype kPiece = 4096;

QString LogOutput()
{
    const QString separator(72, QLatin1Char('-'));
    QString output;
    for (int revision = kRevisions; revision > 0; --revision) {
        output += separator +
            QStringLiteral("\rr%1 | developer | 2026-12-14 05:18:10 +0000 (Mon, 14 Dec 2026) | "
                           "2 lines\rChanged paths:\r")
                .arg(revision);
        for (int path = 0; path < 3; ++path)
            output += QStringLiteral("   M /trunk/src/module %1/file %2.cpp\r").arg(revision % 97).arg(path);
        output += QStringLiteral("\rChange number %1 of the benchmark\rwith a second line\r").arg(revision);
    }
    return output + separator + QLatin1Char('\r');
}

void ReadLogOutput(benchmark::State& state)
{
    const QString output = LogOutput();
    for (auto _ : state) {
        LogParser parser;
        for (qsizetype start = 0; start < output.size(); start += kPiece)
            parser.Feed(output.mid(start, kPiece));
        parser.Finish();
        benchmark::DoNotOptimize(parser.Entries().size());
    }
}

} // namespace

BENCHMARK(ReadLogOutput)->Unit(benchmark::kMillisecond);
