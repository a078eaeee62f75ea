#pragma once
#include "RunEnd.h"
#include "RunVerdict.h"
#include "SchedulingRuns.h"
#include "framework/containers/StringArray.h"
#include "framework/files/FolderItem.h"
#include "framework/process/Shell.h"

#include <QDomElement>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AsyncAnswerFile;
class AsyncWindow;
class QTemporaryFile;
class QTimer;
class IRepositoryListener;
class LocalRoot;
class MessageFiles;
class PropertyCollection;
class Settings;
class StatusCollection;
class SvnProperty;
struct WorkingCopyOpening;
namespace ListParser {
struct Listings;
}

// Runs the svn command-line client. Every operation builds one command line; short ones run it at
// once and return the output (synchronous run), long ones return the line for an output window
// that starts it with RunCommandAsync. Every run lands in the shared debug log.
//
// Command lines: every path or URL is one single-quoted shell word, every command carries
// --non-interactive, and credentials travel as --username 'u' --password-from-stdin
// --no-auth-cache with the password written to the child's standard input, never on the line.
// Messages and property values go to svn in private files (-F), kept from the line's building until
// its run has ended.
//
// Whether a synchronous run did what it was asked is its verdict (LastRunVerdict), never what its
// output begins with: svn prints values (a property, a log message, a name) as they are.
class SubVersionShell : public Shell {
public:
    // `log` is the application's debug log, shared by all shells; `settings` gives the prefix script
    // run before every line. Both must outlive the shell.
    SubVersionShell(StringArray& log, const Settings& settings);
    ~SubVersionShell() override;

    // How a synchronous run that lasts is waited for: lets the event loop run (a modal busy window
    // with a Stop button) until `ended` answers true; answers true when the user stopped the run.
    using BusyWait = std::function<bool(const std::function<bool()>& ended)>;
    // Installed once by the application for every shell; without one a run is waited for unseen.
    static void SetBusyWait(BusyWait wait);
    // How the user is told that a stopped run's working copy was cleaned up: the folder cleaned up,
    // svn's output of the cleanup and its verdict. Installed once by the application for every shell.
    using CleanupReport = std::function<void(const QString& folder, const QString& output, RunVerdict verdict)>;
    static void SetCleanupReport(CleanupReport report);

    // Runner.
    // Runs the line to its end and returns its output (UTF-8, line ends as CR). After about a
    // second the busy wait takes over; a run the user stops answers "The command was stopped by
    // the user", and so does every later run of the same user command (UserCommand), which then
    // starts no process. A run that failed and printed nothing answers "The command failed
    // without a message".
    QString RunCommand(const QString& commandLine);
    // Builds a line whose standard output goes into the file `destination`.
    using LineInto = std::function<QString(const FolderItem& destination)>;
    // Runs the line that `lineInto` builds for a private temporary file, into which svn writes its
    // standard output (svn writes a long answer one line at a time, and each write to the terminal
    // costs more than svn's own work). Answers svn's messages from the terminal, then what it
    // wrote into the file, in the form of RunCommand's answer; the debug log gets both.
    // `meanwhile`, work of the caller's that does not need the answer, runs once on this thread
    // while svn works, so that the two take their time side by side; when svn does not run at all
    // it runs before the answer comes back. `whileWriting` gets all that svn has written into the
    // file so far (whole lines) at each look at the run while it goes (in the busy window too),
    // and all of it once the run has ended (not when the runner ended it).
    using WhileWriting = std::function<void(QStringView written)>;
    QString RunCommandIntoFile(const LineInto& lineInto, const std::function<void()>& meanwhile = {},
                               const WhileWriting& whileWriting = {});
    // Starts the line for `receiver` and returns at once; its output arrives as AsyncData pieces,
    // then AsyncDataComplete with the run's verdict and, when the runner ended the run at a
    // question on the terminal, the runner's words (see RunEnd). Closing or deleting the receiver
    // ends the run.
    void RunCommandAsync(const QString& commandLine, AsyncWindow* receiver);
    // The same for the line that `lineInto` builds for a private temporary file, into which svn
    // writes its standard output: the file is read while svn writes it, and its lines and the
    // terminal's (svn's messages) arrive as pieces of whole lines, the rest with the end. Where no
    // such file can be made, the line is built for none (an invalid destination) and svn writes
    // onto the terminal.
    void RunCommandAsyncIntoFile(const LineInto& lineInto, AsyncWindow* receiver);
    // Detaches the receiver; the process goes on and its output collects unseen.
    void StopAsyncEvents();
    // The current or last run has ended.
    bool Done() const { return m_Done; }
    // The verdict of the last synchronous run, or of the operation that ran it: failed when svn's
    // exit status was not 0, when the runner ended the run (a stop, a wait for input, a failed
    // login), when it never started because the user's command was stopped, or when the operation
    // could not finish what svn answered (a fetched file not written). Read it right after the
    // operation.
    RunVerdict LastRunVerdict() const { return m_LastRun; }
    bool LastRunFailed() const { return m_LastRun == RunVerdict::Failed; }
    // The debug log itself (not a copy).
    StringArray& GetLogs() { return Log; }
    // The characters of run output that the runner holds beside the debug log: the growing entry
    // of an asynchronous run while it goes; nothing once a run has answered or its entry is filed.
    qsizetype HeldRunText() const;
    // Runs each line synchronously in list order; the outputs are only logged. The verdict is
    // failed when any of the runs failed.
    void RunCommands(const StringArray& commandLines);
    // What a run that was ended in the middle of its work changed: a folder in a working copy
    // (update, switch, commit), or a check-out's destination, a working copy only once svn has
    // made it one (a check-out into a folder of another working copy leaves that one alone).
    enum class EndedRun { InWorkingCopy, CheckOut };
    // After a run that was ended in the middle of its work (svn then leaves its working copy
    // locked): waits until the ended processes have gone, then cleans up the working copy at
    // `folder`. Answers svn's output; nothing when there is no working copy to clean (a check-out
    // ended before svn made one), where nothing runs.
    std::optional<QString> CleanupEndedRun(const QString& folder, EndedRun run = EndedRun::InWorkingCopy);

    // Operations that run their line at once and return the output.
    QString Add(const QString& path);
    QString Delete(const QString& path, const LocalRoot& root);

    // Operations on many working-copy items (engine/SubVersionShellScheduling.cpp): they schedule
    // the items at `paths` for addition (each without its content) or deletion, in the given
    // order (a folder before what it holds), in as few runs as svn allows (SchedulingRuns): an
    // item that svn refuses keeps no other from being scheduled. svn's answers go to the debug log
    // only. `handled` hears how many of the paths svn has handled so far, as its lines arrive.
    // Answer nothing when every run went to svn's end, whatever svn answered; otherwise what ended
    // the operation: the runner's words for a run that it ended (the user's stop among them, after
    // which the working copy is cleaned up as for RunChangingWorkingCopy), after which nothing
    // more runs, or why the paths could not be handed to svn.
    using ItemsHandled = std::function<void(int handled)>;
    std::optional<QString> AddItems(const QStringList& paths, const ItemsHandled& handled = {});
    std::optional<QString> DeleteItems(const QStringList& paths, const LocalRoot& root,
                                       const ItemsHandled& handled = {});
    QString Delete(const QString& url, const QString& message, const LocalRoot& root);
    QString MkDir(const QString& url, const QString& message, const LocalRoot& root);
    QString Cleanup(const QString& path, const LocalRoot& root);
    QString Resolved(const QString& path, const LocalRoot& root);
    // The information of a working-copy item as XML (InfoParser::Parse reads it).
    QString Info(const QString& path);
    QString Copy(const QString& source, int revision, const QString& destination, const QString& message,
                 const LocalRoot& root);
    QString Move(const QString& source, int revision, const QString& destination, const QString& message,
                 const LocalRoot& root);
    // A new property named `name` whose value is the whole output.
    std::shared_ptr<SvnProperty> PropGet(const QString& name, const QString& path);
    QString PropSet(const QString& path, const SvnProperty& property);
    // With `isUrl` the target is a repository URL and the working copy's credentials are used.
    QString PropSet(const QString& target, const SvnProperty& property, bool isUrl, const LocalRoot& root);
    QString PropDel(const QString& name, const QString& path);
    // The comment is not passed to svn.
    QString Lock(const QString& path, const LocalRoot& root, const QString& comment);
    QString Unlock(const QString& path, const LocalRoot& root);
    // A run the user stops cleans up the destination once svn has made it a working copy, never a
    // working copy around it.
    QString CheckOut(const QString& url, const QString& path, int revision, const LocalRoot& root);
    // The file's content at `revision` goes into `destination`, which is replaced only when the
    // whole content arrived (a failed fetch leaves an existing file as it was); the output holds
    // only messages.
    QString Cat(const QString& url, int revision, const FolderItem& destination, const LocalRoot& root);
    // "dir" or "file" for an item that exists at HEAD; empty when it does not (or cannot be read).
    QString ItemKind(const QString& url, const LocalRoot& root);
    // The URL of the repository that holds `url` at `revision` (-1: HEAD), as svn prints it, or,
    // when the run failed, svn's messages.
    QString RepositoryRootUrl(const QString& url, int revision, const LocalRoot& root);
    // The same for a URL that does not exist at `revision` (deleted since, mistyped): the
    // repository that holds its nearest parent that does, asked of all its parents in one run; or
    // svn's messages when none exists (the run failed).
    QString RepositoryRootUrlAbove(const QString& url, int revision, const LocalRoot& root);
    // Runs nothing and answers the empty text.
    QString Export(const QString& url, const QString& path, int revision, const LocalRoot& root);

    // Queries that parse the output (engine/SubVersionShellQueries.cpp).
    // `meanwhile` as for RunCommandIntoFile.
    std::shared_ptr<StatusCollection> Status(const QString& path, bool withUpdates, bool notRecursive, bool noIgnore,
                                             const LocalRoot& root, const std::function<void()>& meanwhile = {});
    std::shared_ptr<PropertyCollection> PropList(const QString& path, const LocalRoot& root);
    // The listing as the client printed it.
    QString List(const QString& url, int revision, bool recursive, bool verbose, const LocalRoot& root);
    // The listing entry by entry, each as soon as svn has written it (ListingReader); false when the
    // listing failed (handed to OnError), and the entries handed over then count for nothing.
    // `meanwhile` as for RunCommandIntoFile.
    bool List(const QString& url, int revision, bool recursive, bool verbose, const LocalRoot& root,
              IRepositoryListener& listener, const std::function<void()>& meanwhile = {});
    // Several folders listed in one run (one connection to the repository), at `revision` (-1:
    // HEAD), not recursive: the XML form's entries of each.
    ListParser::Listings ListFolders(const QStringList& urls, int revision, const LocalRoot& root);
    // The client's version as a number such as 1.014002 for 1.14.2 (see ClientVersionParser::Number); 0
    // when none was found. A version found is kept for every shell for the rest of the program's run.
    double GetClientToolsVersion();

    // Operations that only build the line of a long run (started later with RunCommandAsync).
    // Check-out and switch at a revision carry it as the peg too, so a folder deleted since is found.
    QString UpdateAsync(const QString& path, int revision, bool recursive, const LocalRoot& root);
    QString SwitchAsync(const QString& url, const QString& path, int revision, const LocalRoot& root);
    QString CommitAsync(const StringArray& paths, const QString& message, const LocalRoot& root);
    QString LogAsync(const QString& path, int revision, bool verbose, const LocalRoot& root,
                     const FolderItem& destination = FolderItem());
    // Arms the ssh password answer for an svn+ssh URL (see ProcessServerPath).
    QString CheckOutAsync(const QString& url, int revision, const QString& path, bool recursive, const LocalRoot& root);
    // The bytes of the URL or working-copy item `target` at `revision` as the run's output (see
    // CatToOutputCommand).
    QString CatAsync(const QString& target, int revision, const LocalRoot& root);
    // The fetch of a file window: svn writes the bytes of the URL or working-copy item `target` at
    // `revision` into `destination` (see CatCommand); the run's output holds only svn's messages.
    QString CatAsync(const QString& target, int revision, const FolderItem& destination, const LocalRoot& root);

    // The check-out URL as one shell word, pegged at `revision` (none for HEAD). An svn+ssh URL
    // gets the working copy's user name and arms the answer to that user's ssh password prompt for
    // every later run of this shell.
    QString ProcessServerPath(const QString& url, const LocalRoot& root, int revision = -1);
    // The "wc-entries" element of a folder's .svn/entries file; null when there is none or the
    // file is not XML (as in every working copy of current clients).
    QDomElement GetWcEntriesInfoFromLocalPath(const QString& path);
    // The repository URL of a working-copy folder, or, when the run failed, what to tell the user.
    QString LocalPathToServerPath(const QString& path);
    // The repository URL of a working-copy folder and its repository's top, with the listings of
    // the folder and of the top at `revision` (-1: HEAD), in that order, from one svn run that asks
    // the repository for both. Where the repository gives no answer for the folder (the folder
    // gone at that revision) the working copy alone names URL and top, and nothing is listed; a
    // server out of reach or a refused login is the failure. An old client's working copy names
    // its URL alone; the top then stays empty.
    WorkingCopyOpening OpenWorkingCopy(const QString& path, int revision, const LocalRoot& root);

    // Command lines (what the operations above run), for the queries and for tests.
    // The status as XML; with a `destination`, svn writes it into that file and only its messages
    // come back.
    static QString StatusCommand(const QString& path, bool withUpdates, bool notRecursive, bool noIgnore,
                                 const LocalRoot& root, const FolderItem& destination = FolderItem());
    static QString PropListCommand(const QString& path, const LocalRoot& root);
    // The text form of List. At a revision the URL carries it as its peg too, so a folder deleted
    // since still lists.
    static QString ListCommand(const QString& url, int revision, bool recursive, bool verbose, const LocalRoot& root);
    // The listener form of List: the same listing as XML, written into `destination`; only svn's
    // messages come back. The XML always holds revision, author, size and date, and svn refuses -v
    // with --xml, so `verbose` changes nothing.
    static QString ListXmlCommand(const QString& url, int revision, bool recursive, bool verbose, const LocalRoot& root,
                                  const FolderItem& destination);
    // The same for several URLs in one run, each read at `revision`.
    static QString ListXmlCommand(const QStringList& urls, int revision, bool recursive, const LocalRoot& root,
                                  const FolderItem& destination);
    // Prints the client's version number alone ("1.14.2").
    static QString VersionCommand();
    static QString AddCommand(const QString& path);
    static QString DeleteCommand(const QString& path, const LocalRoot& root);
    // The items named in a targets file (TargetsFile::Naming): added each without its content, or
    // deleted. With a `destination`, svn writes what it did into that file and only its messages
    // come back.
    static QString AddItemsCommand(const FolderItem& targetsFile, const FolderItem& destination = FolderItem());
    static QString DeleteItemsCommand(const FolderItem& targetsFile, const LocalRoot& root,
                                      const FolderItem& destination = FolderItem());
    // Lines with a message name the file that holds it (see MessageFiles).
    static QString DeleteCommand(const QString& url, const FolderItem& messageFile, const LocalRoot& root);
    static QString MkDirCommand(const QString& url, const FolderItem& messageFile, const LocalRoot& root);
    static QString CleanupCommand(const QString& path);
    static QString ResolvedCommand(const QString& path);
    // The information of a working-copy item as XML, read from the working copy alone.
    static QString InfoXmlCommand(const QString& path);
    static QString InfoXmlCommand(const QStringList& paths);
    static QString UrlCommand(const QString& path);
    // The information as XML of the working-copy folder and of its repository's top, and of the
    // entries of each, as the repository has them at `revision`, written into `destination`.
    static QString OpeningCommand(const QString& path, int revision, const LocalRoot& root,
                                  const FolderItem& destination);
    // Prints "dir" or "file" for an item at HEAD.
    static QString KindCommand(const QString& url, const LocalRoot& root);
    // Prints the repository's root URL.
    static QString RootUrlCommand(const QString& url, int revision, const LocalRoot& root);
    // The same for several URLs in one run: svn prints "root url" for each that exists.
    static QString RootUrlCommand(const QStringList& urls, int revision, const LocalRoot& root);
    static QString CopyCommand(const QString& source, int revision, const QString& destination,
                               const FolderItem& messageFile, const LocalRoot& root);
    static QString MoveCommand(const QString& source, int revision, const QString& destination,
                               const FolderItem& messageFile, const LocalRoot& root);
    static QString PropGetCommand(const QString& name, const QString& path);
    // The value goes in a file (see MessageFiles): a value of any length is one run.
    static QString PropSetCommand(const QString& path, const QString& name, const FolderItem& valueFile);
    // The same on a repository URL, with the working copy's credentials.
    static QString PropSetUrlCommand(const QString& url, const QString& name, const FolderItem& valueFile,
                                     const LocalRoot& root);
    static QString PropDelCommand(const QString& name, const QString& path);
    static QString LockCommand(const QString& path, const LocalRoot& root);
    static QString UnlockCommand(const QString& path, const LocalRoot& root);
    static QString CheckOutCommand(const QString& url, const QString& path, int revision, const LocalRoot& root);
    // Reads the repository URL or the working-copy item `target` at `revision` (-1: HEAD) into the
    // destination. A URL is read where it stood at the revision; a working-copy item is followed
    // back through its history (renames, the copy that made its branch).
    static QString CatCommand(const QString& target, int revision, const FolderItem& destination,
                              const LocalRoot& root);
    static QString UpdateCommand(const QString& path, int revision, bool recursive, const LocalRoot& root);
    static QString SwitchCommand(const QString& url, const QString& path, int revision, const LocalRoot& root);
    static QString CommitCommand(const StringArray& paths, const FolderItem& messageFile, const LocalRoot& root);
    // The history as XML (LogParser); with a `destination`, svn writes it into that file and only
    // its messages come back.
    static QString LogCommand(const QString& path, int revision, bool verbose, const LocalRoot& root,
                              const FolderItem& destination = FolderItem());
    // `serverPath` is already one shell word (see ProcessServerPath).
    static QString CheckOutAsyncCommand(const QString& serverPath, int revision, const QString& path, bool recursive,
                                        const LocalRoot& root);
    // Reads `target` at `revision` as CatCommand does, onto the output.
    static QString CatToOutputCommand(const QString& target, int revision, const LocalRoot& root);

    // The line as it goes into the debug log: the word after a "--password" option masked.
    static QString MaskPassword(const QString& commandLine);

protected:
    void DataAvailable() override;
    void Completed() override;
    void WaitingForInput() override;

private:
    // The line's pieces.
    static QString Client(const QString& subcommand);
    static QString UserPassString(const LocalRoot& root);
    static QString MessageFileString(const FolderItem& messageFile);
    static QString RevisionString(int revision);
    // Remembers the password that a line carrying credentials gives the client on its input.
    static QString WithPassword(const QString& line, const LocalRoot& root);
    static QByteArray StandardInputFor(const QString& line);
    // A private file that holds the message for the run of the line about to be built.
    FolderItem MessageFile(const QString& message);

    // The folder's own entry of an old client's .svn/entries file; null when there is none.
    QDomElement WcEntriesOwnEntry(const QString& path);
    // Runs a listing whose XML svn writes into a private temporary file: svn's messages, then the XML.
    QString RunListing(const QStringList& urls, int revision, bool recursive, const LocalRoot& root,
                       const std::function<void()>& meanwhile = {}, const WhileWriting& whileWriting = {});
    QString MoveCopy(const QString& word, const QString& source, int revision, const QString& destination,
                     const QString& message, const LocalRoot& root);
    void StartRun(const QString& commandLine);
    // Runs a line that changes the working copy at `path` (a file or a folder). svn holds a lock on
    // the folder it changes while it runs; a run the user stops leaves it, so the folder is cleaned
    // up at once and the cleanup reported. A check-out (`run`) changes its destination `path` alone.
    QString RunChangingWorkingCopy(const QString& commandLine, const QString& path,
                                   EndedRun run = EndedRun::InWorkingCopy);
    // Runs a line that changes the working-copy items at `changed` (see RunChangingWorkingCopy).
    // Answers the runner's words when it ended the run, or when the user's command was stopped
    // before, where nothing runs.
    std::optional<QString> RunChangingFolder(const QString& commandLine, const QStringList& changed);
    // After a run that changed the working-copy items at `changed`, with its `answer`: the runner's
    // words when the runner ended the run, the folder that svn locked for them
    // (FolderLockedForAll) cleaned up when the user stopped it.
    std::optional<QString> EndedByRunner(const QString& answer, const QStringList& changed);
    // After a changing run that the user stopped: cleans up `folder` and reports the cleanup.
    void CleanUpStoppedRun(const QString& folder, EndedRun run);
    // The folder whose lock svn takes to change all the items at `paths` (see LockedFolderOf).
    static QString FolderLockedForAll(const QStringList& paths);
    // The many-items operations: `lineNaming` names a targets file and the file that takes svn's
    // standard output, `lineAlone` one path that cannot be named in a targets file.
    std::optional<QString> ScheduleItems(
        SchedulingRuns::Operation operation, const QStringList& paths, const ItemsHandled& handled,
        const std::function<QString(const FolderItem& targetsFile, const FolderItem& destination)>& lineNaming,
        const std::function<QString(const QString& path)>& lineAlone);
    // RunCommand without the debug log's entry. `meanwhile` is called once as soon as the line
    // has started, `whileRunning` after each look at the process while the run is waited for,
    // here and in the busy window.
    QString RunToEnd(const QString& commandLine, const std::function<void()>& whileRunning = {},
                     const std::function<void()>& meanwhile = {});
    // What a synchronous run answers: its output, or, when it failed and printed nothing, the
    // runner's words for that (no caller shows an empty text or takes it for a success).
    QString AnswerOfRun(const QString& output) const;
    // The run failed and printed nothing: its answer is the runner's words for that.
    bool FailedWithoutWord(QStringView output) const;
    // The line as it can start: one whose words pass the system's argument limit takes its
    // positional words from a targets file, kept until the next run.
    QString WithinArgumentLimit(const QString& commandLine);
    void EndRunWithError(const QString& words);
    void LogRunnerWords(const QString& words);
    void EndRunOfClosedWindow(unsigned run);
    // Answers the armed ssh password prompt when the output ends in it: takes the prompt off the
    // end of `piece` into `prompt` and writes the password to the terminal.
    bool AnswerSshPrompt(QString& piece, QString& prompt);
    void Deliver(const QString& piece);
    // Hands a piece of the asynchronous run's output to its receiver and its log entry.
    void HandOver(const QString& piece);
    // Hands over the lines svn has written into the answer file of the run since the last look.
    void ReadAsyncAnswer();
    // The run's answer file has served: it goes, and nothing reads it any more.
    void EndAsyncAnswer();
    void ReportEnd(const QString& lastPiece, const RunEnd& end);
    // The beginning of a run's log entry, before its output: the masked line and a line end.
    static QString LogEntryHead(const QString& commandLine);
    void AddToLog(const QString& commandLine, const QString& output);
    void BeginAsyncLog(const QString& commandLine);
    void EndAsyncLog();
    void FileLogEntry(const QString& entry);

    StringArray& Log;
    const Settings& m_Settings;
    QString m_Data;
    bool m_Done = false;
    RunVerdict m_LastRun = RunVerdict::Succeeded;
    bool m_EndedByRunner = false; // the runner ended the run; its message is the whole answer
    bool m_StoppedByUser = false; // the user stopped the last synchronous run in the busy window
    QPointer<AsyncWindow> m_AsyncReciever;
    QString m_AsyncLog;
    std::unique_ptr<AsyncAnswerFile> m_AsyncAnswer; // the current asynchronous run's file, if it has one
    QTimer* m_AsyncAnswerLooks = nullptr;           // reads that file while svn writes it
    QString m_SSHPassword;
    QString m_SSHHost;

    QString m_Tail;   // the current run's output since its last line end
    QString m_Recent; // the end of the current run's output
    std::unique_ptr<QTemporaryFile> m_TargetsFile;
    std::unique_ptr<MessageFiles> m_MessageFiles;
    QMetaObject::Connection m_ReceiverClosed;
    QMetaObject::Connection m_ReceiverDeleted;
    int m_SshAnswers = 0; // ssh prompts answered in the current run
    unsigned m_Run = 0;   // counts runs, so a callback can tell that a new run has begun

    // The client's version, probed once per program run for every shell; 0 until a probe finds one.
    static inline double m_ClientToolVersion = 0;
};
