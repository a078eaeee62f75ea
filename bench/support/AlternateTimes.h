#pragma once
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <functional>

// Times a benchmark's own work beside svn's own run of the same task, the two alternating in each
// iteration so that both meet the same load of the machine. When the benchmark ends, the ratio of
// the two sums becomes its counter "vs_svn" (TimesReporter::PrintAlternateRatio prints it).
class AlternateTimes {
public:
    explicit AlternateTimes(benchmark::State& state) : m_State(state) {}
    ~AlternateTimes()
    {
        if (m_SvnTime > 0)
            m_State.counters["vs_svn"] = double(m_MeasuredTime) / double(m_SvnTime);
    }
    AlternateTimes(const AlternateTimes&) = delete;
    AlternateTimes& operator=(const AlternateTimes&) = delete;

    // Runs svn's own run outside the benchmark's timing and adds its time.
    void RunSvn(const std::function<void()>& run)
    {
        m_State.PauseTiming();
        QElapsedTimer clock;
        clock.start();
        run();
        m_SvnTime += clock.nsecsElapsed();
        m_State.ResumeTiming();
    }
    // The measured work begins.
    void Start() { m_Clock.start(); }
    // The measured work has ended; its time since Start is added.
    void Stop() { m_MeasuredTime += m_Clock.nsecsElapsed(); }

private:
    benchmark::State& m_State;
    QElapsedTimer m_Clock;
    qint64 m_SvnTime = 0;
    qint64 m_MeasuredTime = 0;
};
