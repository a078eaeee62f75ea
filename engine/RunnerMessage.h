#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

// The runner's own words for a run that it ended or that failed without telling why. They are the
// program's texts, not svn's: shown as they are in every window, never dressed as svn's messages
// ("svn: ..."). A synchronous run answers them alone; an asynchronous one tells them with its end
// (RunEnd).
namespace RunnerMessage {

// svn asked for credentials on the terminal (every line carries --non-interactive, so only a prefix
// script that runs svn otherwise lets it ask).
QString LoginFailed();
// The user stopped the run, or an earlier run of the same command.
QString StoppedByUser();
// A program of the run (ssh, on svn's tunnel) waited for an answer on the terminal: the text ends
// with what was asked, its lines joined by blanks (nothing when nothing was asked).
QString WaitedForInput(const QStringList& question);
// The run failed and neither svn nor the runner said why.
QString FailedWithoutMessage();
// What tells the user of a failed run: `told` without the blanks around it, or, when nothing is
// told, FailedWithoutMessage.
QString OrFailedWithoutMessage(QStringView told);

// `answer` is the whole answer of a run that the runner ended because svn could not reach its
// server without an answer on the terminal: a failed login, or a question that got no answer (an
// ssh that asks for a password or whether to trust a host). The runner's answer stands alone.
bool IsOutOfReach(QStringView answer);

} // namespace RunnerMessage
