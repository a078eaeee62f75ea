// The runner: synchronous and asynchronous runs, the ssh password answer and the debug log.
#include "SubVersionShell.h"

#include "AsyncAnswerFile.h"
#include "AsyncWindow.h"
#include "MessageFiles.h"
#include "RunnerMessage.h"
#include "Settings.h"
#include "SvnOwnLines.h"
#include "TargetsFile.h"
#include "WrittenAnswer.h"
#include "framework/files/FolderItem.h"
#include "framework/process/UserCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kLogEntries = 100;
constexpr int kSshAnswersPerRun = 3;
constexpr int kTailKept = 1024;
// How long a synchronous run waits for its process in one poll before looking again.
constexpr int kPollWaitMs = 50;
// How long a synchronous run goes on before the user is shown that it does and may stop it.
constexpr int kBusyWindowDelayMs = 1000;
// How often the answer file of an asynchronous run is read while svn writes it: its window gets
// what svn wrote since in one piece.
constexpr int kAnswerLookMs = 100;

const QString kLineEnd = QStringLiteral("\n");
const QString kRealmPrompt = QStringLiteral("Authentication realm:");

SubVersionShell::BusyWait& InstalledBusyWait()
{
    static SubVersionShell::BusyWait wait;
    return wait;
}

SubVersionShell::CleanupReport& InstalledCleanupReport()
{
    static SubVersionShell::CleanupReport report;
    return report;
}

// svn's own credentials prompt: a line that names the realm, then a wait on the terminal.
bool EndsInCredentialsPrompt(const QString& recentOutput)
{
    const QStringList lines = recentOutput.split(QLatin1Char('\r'));
    return std::any_of(lines.begin(), lines.end(),
                       [](const QString& line) { return line.startsWith(kRealmPrompt, Qt::CaseInsensitive); });
}

// What a program of the run (ssh, on svn's tunnel) asks on the terminal, read from the end of the
// output, whose unfinished last line is the question waited on: the lines printed since svn's
// last line of its own (SvnOwnLines: a message, a heading, the start of an XML answer, what an
// update, a check-out or a commit did), so that ssh's host and key fingerprint come with its
// question and the items svn listed before it do not. Nothing was asked when the last line is
// empty.
QStringList QuestionAsked(const QString& recentOutput)
{
    QStringList lines = recentOutput.split(QLatin1Char('\r'));
    QStringList question{lines.takeLast()};
    if (question.front().trimmed().isEmpty())
        return {};
    // The end of a long output begins inside a line.
    if (recentOutput.size() >= kTailKept && !lines.isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && !SvnOwnLines::IsOwnLine(lines.last()))
        question.prepend(lines.takeLast());
    return question;
}

// svn keeps its administrative folder at the top of a working copy.
bool IsWorkingCopyTop(const QDir& folder) { return folder.exists(QStringLiteral(".svn")); }

// A folder lies in a working copy when it or a folder above it holds ".svn".
bool LiesInWorkingCopy(const QString& folder)
{
    QDir dir(QDir::cleanPath(folder));
    do {
        if (IsWorkingCopyTop(dir))
            return true;
    } while (dir.cdUp());
    return false;
}

// The folder whose lock svn takes to change `path`: the one that holds it, but for the top of a
// working copy, which has no versioned folder above it.
QString LockedFolderOf(const QString& path)
{
    const QFileInfo item(QDir::cleanPath(path));
    if (item.isDir() && IsWorkingCopyTop(QDir(item.filePath())))
        return item.filePath();
    return item.path();
}

// `folder` is `path` or holds it.
bool Holds(const QString& folder, const QString& path)
{
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// The prefix script with LF line ends, ending in a line end so the command is its next line.
QString PrefixScript(const Settings& settings)
{
    QString script = settings.PrefixScript();
    if (script.isEmpty())
        return script;
    script.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    script.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!script.endsWith(QLatin1Char('\n')))
        script += QLatin1Char('\n');
    return script;
}

} // namespace

SubVersionShell::SubVersionShell(StringArray& log, const Settings& settings)
    : Log(log), m_Settings(settings), m_AsyncAnswerLooks(new QTimer(this)),
      m_MessageFiles(std::make_unique<MessageFiles>())
{
    connect(m_AsyncAnswerLooks, &QTimer::timeout, this, &SubVersionShell::ReadAsyncAnswer);
}

SubVersionShell::~SubVersionShell() = default;

QString SubVersionShell::WithinArgumentLimit(const QString& commandLine)
{
    m_TargetsFile.reset();
    static const long limit = sysconf(_SC_ARG_MAX);
    // The environment counts too: half the limit is kept for it.
    // A UTF-16 unit takes at most three bytes in UTF-8.
    if (limit <= 0 || commandLine.size() * 3 < limit / 2 || commandLine.toUtf8().size() < limit / 2)
        return commandLine;
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/vorlane-targets-XXXXXX"));
    QByteArray targets;
    if (!file->open())
        return commandLine;
    const QString line = TargetsFile::MoveTargets(commandLine, file->fileName(), targets);
    if (line.isEmpty() || file->write(targets) != targets.size() || !file->flush())
        return commandLine;
    file->close();
    m_TargetsFile = std::move(file);
    return line;
}

void SubVersionShell::SetBusyWait(BusyWait wait) { InstalledBusyWait() = std::move(wait); }

void SubVersionShell::SetCleanupReport(CleanupReport report) { InstalledCleanupReport() = std::move(report); }

void SubVersionShell::StartRun(const QString& commandLine)
{
    ++m_Run;
    EndAsyncAnswer();
    SetMode(kInteractiveMode);
    m_Done = false;
    m_EndedByRunner = false;
    m_StoppedByUser = false;
    m_Data.clear();
    m_Tail.clear();
    m_Recent.clear();
    m_SshAnswers = 0;
    // svn reads the password of a line with credentials from its input; any other line gets an
    // empty input, so nothing in the run can wait for it.
    SetStandardInput(StandardInputFor(commandLine));
    m_MessageFiles->RunStarts(commandLine);
    Execute(PrefixScript(m_Settings) + WithinArgumentLimit(commandLine));
}

QString SubVersionShell::RunCommand(const QString& commandLine)
{
    // The user stopped a run of this command already: the command runs svn no more.
    if (UserCommand::Stopped()) {
        m_MessageFiles->Discard(commandLine);
        m_LastRun = RunVerdict::Failed;
        return RunnerMessage::StoppedByUser();
    }
    QString result = AnswerOfRun(RunToEnd(commandLine));
    AddToLog(commandLine, result);
    return result;
}

QString SubVersionShell::RunCommandIntoFile(const LineInto& lineInto, const std::function<void()>& meanwhile,
                                            const WhileWriting& whileWriting)
{
    m_LastRun = RunVerdict::Failed;
    const auto withoutRun = [&meanwhile](const QString& answer) {
        if (meanwhile)
            meanwhile();
        return answer;
    };
    if (UserCommand::Stopped())
        return withoutRun(RunnerMessage::StoppedByUser());
    QTemporaryFile output;
    if (!output.open())
        return withoutRun(QStringLiteral("Cannot make a temporary file: ") + output.errorString());
    const QString commandLine = lineInto(FolderItem(output.fileName()));
    WrittenAnswer written(output, LogEntryHead(commandLine));
    const auto read = [&] {
        if (whileWriting)
            whileWriting(written.Text());
    };
    QString result = RunToEnd(
        commandLine,
        [&] {
            written.ReadWritten();
            read();
        },
        meanwhile);
    // The runner's own answer (a stopped run, a failed login) stands alone, as on the terminal.
    if (!m_EndedByRunner) {
        written.ReadRest();
        read();
        // Most runs print no message: their entry, read as svn wrote, is logged as it stands.
        if (result.isEmpty() && !FailedWithoutWord(written.Text())) {
            FileLogEntry(written.Entry());
            return written.Text().toString();
        }
        if (!result.isEmpty() && !result.endsWith(QLatin1Char('\r')))
            result += QLatin1Char('\r');
        result += written.Text();
    }
    result = AnswerOfRun(result);
    AddToLog(commandLine, result);
    return result;
}

bool SubVersionShell::FailedWithoutWord(QStringView output) const
{
    return m_LastRun == RunVerdict::Failed && output.trimmed().isEmpty();
}

QString SubVersionShell::AnswerOfRun(const QString& output) const
{
    if (FailedWithoutWord(output))
        return RunnerMessage::FailedWithoutMessage();
    return output;
}

QString SubVersionShell::RunToEnd(const QString& commandLine, const std::function<void()>& whileRunning,
                                  const std::function<void()>& meanwhile)
{
    m_AsyncReciever = nullptr;
    StartRun(commandLine);
    unsigned run = m_Run;
    auto ended = [this, run] { return m_Done || run != m_Run || !IsRunning(); };
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (meanwhile)
        meanwhile();
    QElapsedTimer waited;
    waited.start();
    const BusyWait& busyWait = InstalledBusyWait();
    while (!ended() && (!busyWait || waited.elapsed() < kBusyWindowDelayMs)) {
        Poll(kPollWaitMs);
        if (whileRunning)
            whileRunning();
    }
    // A run that lasts is waited for in the busy window, where the user may stop it.
    const auto endedWhileBusy = [&] {
        if (whileRunning)
            whileRunning();
        return ended();
    };
    if (!ended() && busyWait(endedWhileBusy) && !ended()) {
        EndRunWithError(RunnerMessage::StoppedByUser());
        m_StoppedByUser = true;
        UserCommand::NoteStop();
    }
    m_Done = true;
    m_MessageFiles->RunEnded();
    // The interpreter ends with svn's exit status; -1 when it was ended or could not start.
    m_LastRun = m_EndedByRunner || ExitStatus() != 0 ? RunVerdict::Failed : RunVerdict::Succeeded;
    // The caller gets the output; the runner keeps none of it.
    return std::exchange(m_Data, QString());
}

void SubVersionShell::RunCommandAsync(const QString& commandLine, AsyncWindow* receiver)
{
    m_AsyncReciever = receiver;
    BeginAsyncLog(commandLine);
    StartRun(commandLine);
    // Closing or deleting the window ends its run.
    disconnect(m_ReceiverClosed);
    disconnect(m_ReceiverDeleted);
    if (!receiver)
        return;
    auto end = [this, run = m_Run] { EndRunOfClosedWindow(run); };
    m_ReceiverClosed = connect(receiver, &QDialog::finished, this, end);
    m_ReceiverDeleted = connect(receiver, &QObject::destroyed, this, end);
}

void SubVersionShell::RunCommandAsyncIntoFile(const LineInto& lineInto, AsyncWindow* receiver)
{
    auto answer = std::make_unique<AsyncAnswerFile>();
    if (!answer->IsOpen()) {
        RunCommandAsync(lineInto(FolderItem()), receiver);
        return;
    }
    RunCommandAsync(lineInto(answer->Destination()), receiver);
    m_AsyncAnswer = std::move(answer);
    m_AsyncAnswerLooks->start(kAnswerLookMs);
}

void SubVersionShell::ReadAsyncAnswer()
{
    if (!m_AsyncReciever || !m_AsyncAnswer)
        return;
    if (const QString lines = m_AsyncAnswer->ReadWritten(); !lines.isEmpty())
        HandOver(lines);
}

void SubVersionShell::EndAsyncAnswer()
{
    m_AsyncAnswerLooks->stop();
    m_AsyncAnswer.reset();
}

// The entry of a run whose window closed holds what the run printed until then and the runner's
// words; the window hears no more.
void SubVersionShell::EndRunOfClosedWindow(unsigned run)
{
    if (run != m_Run || m_Done)
        return;
    m_AsyncReciever = nullptr;
    Close();
    m_MessageFiles->RunEnded();
    m_Done = true;
    if (m_AsyncAnswer)
        m_AsyncLog += m_AsyncAnswer->Rest(QString());
    EndAsyncAnswer();
    m_Data.clear();
    LogRunnerWords(RunnerMessage::StoppedByUser());
    EndAsyncLog();
}

qsizetype SubVersionShell::HeldRunText() const { return m_AsyncLog.size() + m_Data.size(); }

void SubVersionShell::StopAsyncEvents() { m_AsyncReciever = nullptr; }

void SubVersionShell::RunCommands(const StringArray& commandLines)
{
    RunVerdict verdict = RunVerdict::Succeeded;
    for (const QString& line : commandLines.Items()) {
        RunCommand(line);
        if (LastRunFailed())
            verdict = RunVerdict::Failed;
    }
    m_LastRun = verdict;
}

QString SubVersionShell::RunChangingWorkingCopy(const QString& commandLine, const QString& path, EndedRun run)
{
    // A command stopped earlier starts no process, which takes no lock.
    if (UserCommand::Stopped())
        return RunCommand(commandLine);
    const QString output = RunCommand(commandLine);
    if (m_StoppedByUser)
        CleanUpStoppedRun(run == EndedRun::CheckOut ? QDir::cleanPath(path) : LockedFolderOf(path), run);
    return output;
}

std::optional<QString> SubVersionShell::RunChangingFolder(const QString& commandLine, const QStringList& changed)
{
    if (UserCommand::Stopped()) {
        RunCommand(commandLine);
        return RunnerMessage::StoppedByUser();
    }
    const QString output = RunCommand(commandLine);
    return EndedByRunner(output, changed);
}

std::optional<QString> SubVersionShell::EndedByRunner(const QString& answer, const QStringList& changed)
{
    if (!m_EndedByRunner)
        return std::nullopt;
    // Which folder svn locked is looked up only for a stop: it costs a look at every item.
    if (m_StoppedByUser)
        CleanUpStoppedRun(FolderLockedForAll(changed), EndedRun::InWorkingCopy);
    return answer;
}

void SubVersionShell::CleanUpStoppedRun(const QString& folder, EndedRun run)
{
    if (const std::optional<QString> cleanup = CleanupEndedRun(folder, run); cleanup && InstalledCleanupReport())
        InstalledCleanupReport()(folder, *cleanup, m_LastRun);
    // The verdict is the stopped run's, not its cleanup's.
    m_LastRun = RunVerdict::Failed;
}

QString SubVersionShell::FolderLockedForAll(const QStringList& paths)
{
    QString common;
    for (const QString& path : paths) {
        const QString folder = LockedFolderOf(path);
        if (common.isEmpty())
            common = folder;
        while (!Holds(common, folder)) {
            const QString above = QFileInfo(common).path();
            if (above == common)
                return QString();
            common = above;
        }
    }
    return common;
}

std::optional<QString> SubVersionShell::CleanupEndedRun(const QString& folder, EndedRun run)
{
    // A check-out's destination is a working copy once svn has made its administrative folder in
    // it; a working copy around it is another one, which the check-out did not change.
    if (folder.isEmpty() || !(run == EndedRun::CheckOut ? IsWorkingCopyTop(QDir(folder)) : LiesInWorkingCopy(folder)))
        return std::nullopt;
    // The cleanup is owed to the stop itself: a Stop pressed earlier in the same command does not
    // hold it back.
    UserCommand::Scope cleanup;
    // svn tidies up on SIGTERM; a cleanup beside it would find the copy still in use.
    while (!ClosedProcessesGone())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    return RunCommand(CleanupCommand(folder));
}

void SubVersionShell::DataAvailable()
{
    QString piece = ReadAll();
    if (piece.isEmpty())
        return;
    unsigned run = m_Run;
    qsizetype lastEnd = piece.lastIndexOf(QLatin1Char('\r'));
    m_Tail = lastEnd < 0 ? m_Tail + piece : piece.mid(lastEnd + 1);
    // Only a short last line can be a prompt; a long one is kept short (it never matches).
    if (m_Tail.size() > kTailKept)
        m_Tail = m_Tail.right(kTailKept);
    m_Recent = (m_Recent + piece).right(kTailKept);

    QString prompt;
    if (AnswerSshPrompt(piece, prompt)) {
        // The prompt itself goes to the log only; the answer goes nowhere but the terminal.
        if (!piece.isEmpty())
            Deliver(piece);
        if (run == m_Run && m_AsyncReciever)
            m_AsyncLog += prompt;
        return;
    }
    Deliver(piece);
}

bool SubVersionShell::AnswerSshPrompt(QString& piece, QString& prompt)
{
    if (m_SSHHost.isEmpty() || m_SshAnswers >= kSshAnswersPerRun)
        return false;
    QString expected = m_SSHHost + QStringLiteral("'s password: ");
    if (m_Tail.compare(expected, Qt::CaseInsensitive) != 0)
        return false;
    qsizetype inPiece = qMin(piece.size(), expected.size());
    prompt = piece.right(inPiece);
    piece.chop(inPiece);
    m_Tail.clear();
    ++m_SshAnswers;
    WriteLine(m_SSHPassword);
    return true;
}

void SubVersionShell::Deliver(const QString& piece)
{
    if (!m_AsyncReciever) {
        m_Data += piece;
        return;
    }
    // Beside an answer in a file, the terminal's lines come whole, between the file's.
    if (const QString lines = m_AsyncAnswer ? m_AsyncAnswer->TerminalLines(piece) : piece; !lines.isEmpty())
        HandOver(lines);
}

void SubVersionShell::HandOver(const QString& piece)
{
    m_AsyncLog += piece;
    m_AsyncReciever->InvokeAsyncData(piece);
}

void SubVersionShell::Completed()
{
    m_Done = true;
    m_MessageFiles->RunEnded();
    QString rest = ReadAll();
    if (!m_AsyncReciever) {
        m_Data += rest;
        EndAsyncAnswer();
        return;
    }
    if (m_AsyncAnswer)
        rest = m_AsyncAnswer->Rest(rest);
    EndAsyncAnswer();
    m_AsyncLog += rest;
    // The interpreter ends with svn's exit status.
    ReportEnd(rest, RunEnd{ExitStatus() != 0 ? RunVerdict::Failed : RunVerdict::Succeeded, {}});
}

void SubVersionShell::WaitingForInput()
{
    // Every line carries --non-interactive, so svn asks for credentials only when a prefix script
    // runs it otherwise; output that merely begins with the realm's words is data.
    if (EndsInCredentialsPrompt(m_Recent)) {
        EndRunWithError(RunnerMessage::LoginFailed());
        return;
    }
    EndRunWithError(RunnerMessage::WaitedForInput(QuestionAsked(m_Recent)));
}

// Ends the run at once with the runner's `words` as its answer: the whole output of a synchronous
// run; the end of an asynchronous one, told to its window with the end (the words are not svn's
// output, so they are no piece of it).
void SubVersionShell::EndRunWithError(const QString& words)
{
    Close();
    m_MessageFiles->RunEnded();
    m_Done = true;
    m_EndedByRunner = true;
    if (!m_AsyncReciever) {
        m_Data = words;
        EndAsyncAnswer();
        return;
    }
    // What the run printed before it was ended (the question among it) goes before the words.
    QString rest;
    if (m_AsyncAnswer)
        rest = m_AsyncAnswer->Rest(QString());
    EndAsyncAnswer();
    m_AsyncLog += rest;
    LogRunnerWords(words);
    ReportEnd(rest, RunEnd{RunVerdict::Failed, words});
}

// The runner's words in an asynchronous run's log entry: on a line of their own, also after a
// question that ended without a line end.
void SubVersionShell::LogRunnerWords(const QString& words)
{
    if (!m_AsyncLog.endsWith(QLatin1Char('\r')) && !m_AsyncLog.endsWith(kLineEnd))
        m_AsyncLog += QLatin1Char('\r');
    m_AsyncLog += words;
}

// Hands the last piece of an asynchronous run to its receiver and, while the receiver still
// listens, files the run's log entry and reports the end. The entry is filed first: the receiver
// may start the shell's next run from AsyncDataComplete.
void SubVersionShell::ReportEnd(const QString& lastPiece, const RunEnd& end)
{
    unsigned run = m_Run;
    m_AsyncReciever->InvokeAsyncData(lastPiece);
    if (run != m_Run || !m_AsyncReciever)
        return;
    EndAsyncLog();
    m_AsyncReciever->InvokeAsyncDataComplete(end);
}

QString SubVersionShell::MaskPassword(const QString& commandLine)
{
    // The option's value: one single-quoted word (with '\'' inside) or one plain word.
    static const QRegularExpression password(QStringLiteral(R"((--password\s+)('[^']*'(?:\\''[^']*')*|\S+))"));
    QString masked = commandLine;
    masked.replace(password, QStringLiteral("\\1'********'"));
    return masked;
}

QString SubVersionShell::LogEntryHead(const QString& commandLine) { return MaskPassword(commandLine) + kLineEnd; }

void SubVersionShell::AddToLog(const QString& commandLine, const QString& output)
{
    FileLogEntry(LogEntryHead(commandLine) + output);
}

void SubVersionShell::BeginAsyncLog(const QString& commandLine) { m_AsyncLog = kLineEnd + LogEntryHead(commandLine); }

// The entry grew piece by piece; it goes into the log without room to spare, and the runner keeps
// no copy of it.
void SubVersionShell::EndAsyncLog()
{
    m_AsyncLog.squeeze();
    FileLogEntry(std::exchange(m_AsyncLog, QString()));
}

void SubVersionShell::FileLogEntry(const QString& entry)
{
    Log.Append(entry);
    while (Log.Count() > kLogEntries)
        Log.Remove(0);
}
