// Reading the `svn log -v --xml` output of 10,000 revisions as the runner hands it over, in pieces of
// 4 KiB cut anywhere, into the revision log window's entries.
#include "engine/LogParser.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRevisions = 10000;
constexpr qsizetype kPiece = 4096;

// Builds the log newest revision first, from 10,000 down to 1, with CR ending every line as the
// runner hands output over; each entry names three changed paths whose module number is revision %
// 97, so revision 200 lists module 6.
QString LogOutput()
{
    QString output = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<log>\r");
    for (int revision = kRevisions; revision > 0; --revision) {
        output += QStringLiteral("<logentry\r   revision=\"%1\">\r<author>developer</author>\r"
                                 "<date>2026-12-14T05:18:10.123456Z</date>\r<paths>\r")
                      .arg(revision);
        for (int path = 0; path < 3; ++path)
            output += QStringLiteral("<path\r   text-mods=\"true\"\r   kind=\"file\"\r   action=\"M\"\r"
                                     "   prop-mods=\"false\">/trunk/src/module %1/file %2.cpp</path>\r")
                          .arg(revision % 97)
                          .arg(path);
        output += QStringLiteral("</paths>\r<msg>Change number %1 of the benchmark\rwith a second line</msg>\r"
                                 "</logentry>\r")
                      .arg(revision);
    }
    return output + QStringLiteral("</log>\r");
}

void ReadLogOutput(benchmark::State& state)
{
    const QString output = LogOutput();
    for (auto _ : state) {
        // A new parser for each iteration, so each count covers one pass over the output.
        LogParser parser;
        // mid returns only what is left when fewer than kPiece characters remain, so the last
        // piece is shorter; the cuts fall anywhere, even inside a tag.
        for (qsizetype start = 0; start < output.size(); start += kPiece)
            parser.Feed(output.mid(start, kPiece));
        parser.Finish();
        benchmark::DoNotOptimize(parser.Entries().size());
    }
}

} // namespace

BENCHMARK(ReadLogOutput)->Unit(benchmark::kMillisecond);
