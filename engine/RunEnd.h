#pragma once
#include "RunVerdict.h"

#include <QString>

// How an asynchronous run ended, as the runner tells its window with the end of the run: the run's
// verdict (svn's exit status, or the runner's own end of the run) and, when the runner ended it,
// the runner's words (RunnerMessage), which the window shows as the program's own.
struct RunEnd {
    RunVerdict Verdict = RunVerdict::Succeeded;
    // Set when the runner ended the run because a program of it waited for an answer on the
    // terminal: svn's login prompt ("Login failed") or another program's question, such as ssh's
    // (the question is in the words). What the run printed since svn's last line of its own
    // (SvnOwnLines: one of its messages, a heading, a line of what it did) is then that question,
    // not output to read.
    QString RunnerMessage;

    bool Failed() const { return Verdict == RunVerdict::Failed; }
    bool StoppedAtQuestion() const { return !RunnerMessage.isEmpty(); }
};
