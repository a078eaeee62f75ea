/*
 * Builds the runner's fixed texts and recognises the answers that mean svn could not reach its
 * server without an answer on the terminal, by exact text or by prefix.
 */
#include "RunnerMessage.h"

namespace RunnerMessage {

namespace {
const QString kWaitedForInput = QStringLiteral("The command was stopped because it waited for input");
}

QString LoginFailed() { return QStringLiteral("Login failed"); }

QString StoppedByUser() { return QStringLiteral("The command was stopped by the user"); }

QString WaitedForInput(const QStringList& question)
{
    // simplified() folds every line break and run of blanks into single blanks, so the question
    // stays on one line, which IsOutOfReach requires.
    const QString asked = question.join(u' ').simplified();
    return asked.isEmpty() ? kWaitedForInput : kWaitedForInput + QStringLiteral(": ") + asked;
}

QString FailedWithoutMessage() { return QStringLiteral("The command failed without a message"); }

QString OrFailedWithoutMessage(QStringView told)
{
    const QStringView text = told.trimmed();
    return text.isEmpty() ? FailedWithoutMessage() : text.toString();
}

bool IsOutOfReach(QStringView answer)
{
    const QStringView text = answer.trimmed();
    if (text == LoginFailed())
        return true;
    // The question is on the message's one line.
    return text.startsWith(kWaitedForInput) && !text.contains(u'\r') && !text.contains(u'\n');
}

} // namespace RunnerMessage
