// Reading the output of a check-out of 10,000 files as the runner hands it over, in pieces of
// 4 KiB cut anywhere, into the command-output window's rows.
#include "engine/CommandOutputParser.h"

#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int kFiles = 10000;
constexpr qsizetype kPiece = 4096;

QString CheckOutOutput()
{
    QString output;
    for (int i = 0; i < kFiles; ++i)
        output += QStringLiteral("A    /home/user/work/project/trunk/src/module %1/item %2 of the benchmark.txt\r")
                      .arg(i / 100)
                      .arg(i, 5, 10, QChar(u'0'));
    return output + QStringLiteral("Checked out revision 10000.\r");
}

void ReadCheckOutOutput(benchmark::State& state)
{
    const QString output = CheckOutOutput();
    for (auto _ : state) {
        CommandOutputParser parser(CommandOutputParser::Mode::Update);
        for (qsizetype start = 0; start < output.size(); start += kPiece)
            parser.Feed(QStringView(output).sliced(start, std::min(kPiece, output.size() - start)));
        parser.Finish(RunEnd{});
        benchmark::DoNotOptimize(parser.Rows().size());
    }
}

} // namespace

BENCHMARK(ReadCheckOutOutput)->Unit(benchmark::kMillisecond);
