#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

// Prints as usual and keeps each benchmark's real time per iteration and its counters, by the
// benchmark's function name, so that a program can print one time as a ratio of another measured in
// the same run, or a ratio that a benchmark counted itself (such as its time against svn's own, run
// alternately with it).
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            m_Times[run.run_name.function_name] = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters)
                m_Counters[run.run_name.function_name + '/' + name] = counter.value;
        }
    }

    // The time of `measured` over the time of `reference`; none when either did not run.
    std::optional<double> Ratio(const std::string& measured, const std::string& reference) const
    {
        const auto m = m_Times.find(measured);
        const auto r = m_Times.find(reference);
        if (m == m_Times.end() || r == m_Times.end() || r->second <= 0)
            return std::nullopt;
        return m->second / r->second;
    }

    // The value of the counter `name` of `benchmark`; none when it did not run.
    std::optional<double> Counter(const std::string& benchmark, const std::string& name) const
    {
        const auto found = m_Counters.find(benchmark + '/' + name);
        if (found == m_Counters.end())
            return std::nullopt;
        return found->second;
    }

    // Prints the ratio that `benchmark` counted as "vs_svn" (its time against svn's own, run
    // alternately with it) beside the goal; nothing when it did not run.
    void PrintAlternateRatio(const std::string& benchmark, const char* what, double goal) const
    {
        const std::optional<double> ratio = Counter(benchmark, "vs_svn");
        if (!ratio)
            return;
        std::printf("%s (run alternately) = %.2fx (goal: at most %.2fx) %s\n", what, *ratio, goal,
                    *ratio <= goal ? "ok" : "TOO SLOW");
    }

private:
    std::map<std::string, double> m_Times;
    std::map<std::string, double> m_Counters;
};
