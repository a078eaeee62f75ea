// Every svn command line, and the operations that run them at once.
//
// A line is: the quoted client path, the subcommand, --non-interactive (svn never prompts, so no
// run can wait for an answer; update postpones conflicts), the options, "--" and then the
// positional arguments, each one single-quoted shell word. A path or URL that svn reads with a
// peg revision gets a trailing "@", so that a name holding "@" is taken whole; a destination that
// svn takes literally (checkout, switch and move targets) gets none.
#include "SubVersionShell.h"

#include "InfoParser.h"
#include "LocalRoot.h"
#include "MessageFiles.h"
#include "RepositoryLocation.h"
#include "ShellQuoting.h"
#include "SvnClient.h"
#include "SvnOutput.h"
#include "SvnProperty.h"
#include "WorkingCopyOpening.h"
#include "XmlUtilities.h"
#include "framework/files/FolderItem.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>

namespace {

using Utilities::PreProcessPath;
using Utilities::ShellQuote;

const QString kEndOfOptions = QStringLiteral("-- ");

// A path or URL read with a peg revision.
QString Target(const QString& path) { return PreProcessPath(path + QLatin1Char('@')); }

// A URL as svn tells it from a working-copy path: a scheme and "://", or "^/" (the top of the
// working copy's repository).
bool IsUrl(const QString& target)
{
    if (target.startsWith(QLatin1String("^/")))
        return true;
    const qsizetype schemeEnd = target.indexOf(QLatin1String("://"));
    return schemeEnd > 0 && std::all_of(target.begin(), target.begin() + schemeEnd, [](QChar c) {
               return c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.';
           });
}

// A path or URL read at `revision` (HEAD when it is -1). A URL carries the revision as its peg, so
// an item deleted since is found. A working-copy path carries none: svn then starts from the item
// that the working copy holds and follows its history back to the revision, so a file renamed
// since, or one of a branch made after that revision, is found where it stood then.
QString Target(const QString& path, int revision)
{
    return revision >= 0 && IsUrl(path) ? PreProcessPath(path + QLatin1Char('@') + QString::number(revision))
                                        : Target(path);
}

// A working-copy path read without a revision would give the working copy's base: HEAD is named.
QString HeadOfWorkingCopyItem(const QString& target, int revision)
{
    return revision < 0 && !IsUrl(target) ? QStringLiteral("-r HEAD ") : QString();
}

// The message for a working-copy folder whose URL svn did not print.
QString NoUrlMessage(const QString& path) { return QStringLiteral("No repository URL found for ") + path; }

// A path that svn takes as it is.
QString Destination(const QString& path) { return PreProcessPath(path); }

// svn's standard output into the file, when there is one.
QString IntoFile(const FolderItem& destination)
{
    return destination.IsValid() ? QStringLiteral(" > ") + Destination(destination.ShellPath()) : QString();
}

// The passwords of the lines built with credentials and not yet run, by line: the runner takes a
// line's password when it starts the line and writes it to the client's input. A line built twice
// is run twice, so each building is counted; the password is forgotten with the last run.
class PasswordsByLine {
public:
    void Remember(const QString& line, const QString& password)
    {
        Pending& pending = m_Passwords[line];
        pending.password = password;
        ++pending.runs;
    }
    QString Take(const QString& line)
    {
        auto found = m_Passwords.find(line);
        if (found == m_Passwords.end())
            return {};
        QString password = found->password;
        if (--found->runs == 0)
            m_Passwords.erase(found);
        return password;
    }

private:
    struct Pending {
        QString password;
        int runs = 0;
    };
    QHash<QString, Pending> m_Passwords;
};

PasswordsByLine& Passwords()
{
    static PasswordsByLine passwords;
    return passwords;
}

const QString kPasswordFromInput = QStringLiteral("--password-from-stdin");

} // namespace

// Pieces of a line.

QString SubVersionShell::Client(const QString& subcommand)
{
    return SvnClient::Word() + QLatin1Char(' ') + subcommand + QStringLiteral(" --non-interactive ");
}

QString SubVersionShell::UserPassString(const LocalRoot& root)
{
    if (root.UserName.isEmpty())
        return {};
    return QStringLiteral("--username ") + ShellQuote(root.UserName) + QLatin1Char(' ') + kPasswordFromInput +
        QStringLiteral(" --no-auth-cache ");
}

QString SubVersionShell::MessageFileString(const FolderItem& messageFile)
{
    return QStringLiteral("-F ") + Destination(messageFile.ShellPath()) + QLatin1Char(' ');
}

QString SubVersionShell::RevisionString(int revision)
{
    return revision >= 0 ? QStringLiteral("-r ") + QString::number(revision) + QLatin1Char(' ') : QString();
}

QString SubVersionShell::WithPassword(const QString& line, const LocalRoot& root)
{
    if (!root.UserName.isEmpty())
        Passwords().Remember(line, root.Password);
    return line;
}

FolderItem SubVersionShell::MessageFile(const QString& message) { return FolderItem(m_MessageFiles->Write(message)); }

QByteArray SubVersionShell::StandardInputFor(const QString& line)
{
    if (!line.contains(kPasswordFromInput))
        return QByteArray("");
    return Passwords().Take(line).toUtf8() + '\n';
}

// Lines.

QString SubVersionShell::AddCommand(const QString& path)
{
    return Client(QStringLiteral("add")) + QStringLiteral("--non-recursive ") + kEndOfOptions + Target(path);
}

QString SubVersionShell::DeleteCommand(const QString& path, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("delete")) + UserPassString(root) + kEndOfOptions + Target(path), root);
}

QString SubVersionShell::AddItemsCommand(const FolderItem& targetsFile, const FolderItem& destination)
{
    return Client(QStringLiteral("add")) + QStringLiteral("--depth empty --targets ") +
        Destination(targetsFile.ShellPath()) + IntoFile(destination);
}

QString SubVersionShell::DeleteItemsCommand(const FolderItem& targetsFile, const LocalRoot& root,
                                            const FolderItem& destination)
{
    return WithPassword(Client(QStringLiteral("delete")) + UserPassString(root) + QStringLiteral("--targets ") +
                            Destination(targetsFile.ShellPath()) + IntoFile(destination),
                        root);
}

QString SubVersionShell::DeleteCommand(const QString& url, const FolderItem& messageFile, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("delete")) + UserPassString(root) + MessageFileString(messageFile) +
                            kEndOfOptions + Target(url),
                        root);
}

QString SubVersionShell::MkDirCommand(const QString& url, const FolderItem& messageFile, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("mkdir")) +
                            (root.UserName.isEmpty() ? QStringLiteral("--no-auth-cache ") : UserPassString(root)) +
                            MessageFileString(messageFile) + kEndOfOptions + Target(url),
                        root);
}

QString SubVersionShell::CleanupCommand(const QString& path)
{
    return Client(QStringLiteral("cleanup")) + kEndOfOptions + Target(path);
}

// "svn resolved" is deprecated; "resolve --accept working" marks the same state resolved.
QString SubVersionShell::ResolvedCommand(const QString& path)
{
    return Client(QStringLiteral("resolve")) + QStringLiteral("--accept working ") + kEndOfOptions + Target(path);
}

QString SubVersionShell::InfoXmlCommand(const QString& path) { return InfoXmlCommand(QStringList{path}); }

QString SubVersionShell::InfoXmlCommand(const QStringList& paths)
{
    QStringList targets;
    for (const QString& path : paths)
        targets.append(Target(path));
    return Client(QStringLiteral("info")) + QStringLiteral("--xml ") + kEndOfOptions + targets.join(QLatin1Char(' '));
}

QString SubVersionShell::UrlCommand(const QString& path)
{
    return Client(QStringLiteral("info")) + QStringLiteral("--show-item url ") + kEndOfOptions + Target(path);
}

QString SubVersionShell::OpeningCommand(const QString& path, int revision, const LocalRoot& root,
                                        const FolderItem& destination)
{
    // A working-copy path without a peg is read as it stands on disk: HEAD is named. "^/" is the
    // top of the repository the working copy belongs to.
    const QString peg = QLatin1Char('@') + (revision >= 0 ? QString::number(revision) : QStringLiteral("HEAD"));
    return WithPassword(Client(QStringLiteral("info")) + QStringLiteral("--xml --depth immediates ") +
                            UserPassString(root) + RevisionString(revision) + kEndOfOptions +
                            PreProcessPath(path + peg) + QLatin1Char(' ') + PreProcessPath(QStringLiteral("^/") + peg) +
                            QStringLiteral(" > ") + Destination(destination.ShellPath()),
                        root);
}

QString SubVersionShell::KindCommand(const QString& url, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("info")) + QStringLiteral("--show-item kind ") + UserPassString(root) +
                            kEndOfOptions + Target(url),
                        root);
}

QString SubVersionShell::RootUrlCommand(const QString& url, int revision, const LocalRoot& root)
{
    return RootUrlCommand(QStringList{url}, revision, root);
}

QString SubVersionShell::RootUrlCommand(const QStringList& urls, int revision, const LocalRoot& root)
{
    QStringList targets;
    for (const QString& url : urls)
        targets.append(Target(url, revision));
    return WithPassword(Client(QStringLiteral("info")) + QStringLiteral("--show-item repos-root-url ") +
                            UserPassString(root) + kEndOfOptions + targets.join(QLatin1Char(' ')),
                        root);
}

QString SubVersionShell::CopyCommand(const QString& source, int revision, const QString& destination,
                                     const FolderItem& messageFile, const LocalRoot& root)
{
    // svn copy reads a peg revision on its destination too.
    return WithPassword(Client(QStringLiteral("copy")) + UserPassString(root) + RevisionString(revision) +
                            MessageFileString(messageFile) + kEndOfOptions + Target(source, revision) +
                            QLatin1Char(' ') + Target(destination),
                        root);
}

QString SubVersionShell::MoveCommand(const QString& source, int revision, const QString& destination,
                                     const FolderItem& messageFile, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("move")) + UserPassString(root) + RevisionString(revision) +
                            MessageFileString(messageFile) + kEndOfOptions + Target(source) + QLatin1Char(' ') +
                            Destination(destination),
                        root);
}

QString SubVersionShell::PropGetCommand(const QString& name, const QString& path)
{
    return Client(QStringLiteral("propget")) + kEndOfOptions + ShellQuote(name) + QLatin1Char(' ') + Target(path);
}

QString SubVersionShell::PropSetCommand(const QString& path, const QString& name, const FolderItem& valueFile)
{
    return Client(QStringLiteral("propset")) + MessageFileString(valueFile) + kEndOfOptions + ShellQuote(name) +
        QLatin1Char(' ') + Target(path);
}

QString SubVersionShell::PropSetUrlCommand(const QString& url, const QString& name, const FolderItem& valueFile,
                                           const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("propset")) + UserPassString(root) + MessageFileString(valueFile) +
                            kEndOfOptions + ShellQuote(name) + QLatin1Char(' ') + Target(url),
                        root);
}

QString SubVersionShell::PropDelCommand(const QString& name, const QString& path)
{
    return Client(QStringLiteral("propdel")) + kEndOfOptions + ShellQuote(name) + QLatin1Char(' ') + Target(path);
}

QString SubVersionShell::PropListCommand(const QString& path, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("proplist")) + QStringLiteral("--verbose --xml ") + UserPassString(root) +
                            kEndOfOptions + Target(path),
                        root);
}

QString SubVersionShell::StatusCommand(const QString& path, bool withUpdates, bool notRecursive, bool noIgnore,
                                       const LocalRoot& root, const FolderItem& destination)
{
    QString line = Client(QStringLiteral("status")) + QStringLiteral("--xml ");
    if (withUpdates)
        line += QStringLiteral("-u ") + UserPassString(root);
    if (notRecursive)
        line += QStringLiteral("-N ");
    if (noIgnore)
        line += QStringLiteral("--no-ignore ");
    line += kEndOfOptions + Target(path) + IntoFile(destination);
    return withUpdates ? WithPassword(line, root) : line;
}

QString SubVersionShell::ListCommand(const QString& url, int revision, bool recursive, bool verbose,
                                     const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("list")) + UserPassString(root) + RevisionString(revision) +
                            (recursive ? QStringLiteral("-R ") : QString()) +
                            (verbose ? QStringLiteral("-v ") : QString()) + kEndOfOptions + Target(url, revision),
                        root);
}

QString SubVersionShell::ListXmlCommand(const QString& url, int revision, bool recursive, bool, const LocalRoot& root,
                                        const FolderItem& destination)
{
    return ListXmlCommand(QStringList{url}, revision, recursive, root, destination);
}

QString SubVersionShell::ListXmlCommand(const QStringList& urls, int revision, bool recursive, const LocalRoot& root,
                                        const FolderItem& destination)
{
    QStringList targets;
    for (const QString& url : urls)
        targets.append(Target(url, revision));
    return WithPassword(Client(QStringLiteral("list")) + QStringLiteral("--xml ") + UserPassString(root) +
                            RevisionString(revision) + (recursive ? QStringLiteral("-R ") : QString()) + kEndOfOptions +
                            targets.join(QLatin1Char(' ')) + QStringLiteral(" > ") +
                            Destination(destination.ShellPath()),
                        root);
}

QString SubVersionShell::VersionCommand()
{
    return SvnClient::Word() + QStringLiteral(" --version --quiet --non-interactive");
}

QString SubVersionShell::LockCommand(const QString& path, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("lock")) + UserPassString(root) + kEndOfOptions + Target(path), root);
}

QString SubVersionShell::UnlockCommand(const QString& path, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("unlock")) + UserPassString(root) + kEndOfOptions + Target(path), root);
}

QString SubVersionShell::CheckOutCommand(const QString& url, const QString& path, int revision, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("checkout")) + RevisionString(revision) + UserPassString(root) +
                            kEndOfOptions + Target(url, revision) + QLatin1Char(' ') + Destination(path),
                        root);
}

QString SubVersionShell::CatCommand(const QString& target, int revision, const FolderItem& destination,
                                    const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("cat")) + RevisionString(revision) +
                            HeadOfWorkingCopyItem(target, revision) + UserPassString(root) + kEndOfOptions +
                            Target(target, revision) + QStringLiteral(" > ") + Destination(destination.ShellPath()),
                        root);
}

QString SubVersionShell::UpdateCommand(const QString& path, int revision, bool recursive, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("update")) + UserPassString(root) + RevisionString(revision) +
                            (recursive ? QString() : QStringLiteral("-N ")) + kEndOfOptions + Target(path),
                        root);
}

QString SubVersionShell::SwitchCommand(const QString& url, const QString& path, int revision, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("switch")) + RevisionString(revision) + UserPassString(root) +
                            kEndOfOptions + Target(url, revision) + QLatin1Char(' ') + Destination(path),
                        root);
}

QString SubVersionShell::CommitCommand(const StringArray& paths, const FolderItem& messageFile, const LocalRoot& root)
{
    QString line = Client(QStringLiteral("commit")) + UserPassString(root) + MessageFileString(messageFile) +
        QStringLiteral("-N ") + kEndOfOptions;
    for (const QString& path : paths.Items())
        line += QLatin1Char(' ') + Target(path);
    return WithPassword(line, root);
}

QString SubVersionShell::LogCommand(const QString& path, int revision, bool verbose, const LocalRoot& root,
                                    const FolderItem& destination)
{
    // At a revision: every change up to it, of the item as it was then (it may be gone since).
    QString range;
    if (revision >= 0)
        range = QStringLiteral("-r ") + QString::number(revision) +
            (revision > 0 ? QStringLiteral(":1 ") : QStringLiteral(" "));
    return WithPassword(Client(QStringLiteral("log")) + QStringLiteral("--xml ") + UserPassString(root) + range +
                            (verbose ? QStringLiteral("-v ") : QString()) + kEndOfOptions + Target(path, revision) +
                            IntoFile(destination),
                        root);
}

QString SubVersionShell::CheckOutAsyncCommand(const QString& serverPath, int revision, const QString& path,
                                              bool recursive, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("checkout")) + RevisionString(revision) +
                            (recursive ? QString() : QStringLiteral("-N ")) + UserPassString(root) + kEndOfOptions +
                            serverPath + QLatin1Char(' ') + Destination(path),
                        root);
}

QString SubVersionShell::CatToOutputCommand(const QString& target, int revision, const LocalRoot& root)
{
    return WithPassword(Client(QStringLiteral("cat")) + RevisionString(revision) +
                            HeadOfWorkingCopyItem(target, revision) + UserPassString(root) + kEndOfOptions +
                            Target(target, revision) + QLatin1Char(' '),
                        root);
}

// Operations that run their line.

QString SubVersionShell::Add(const QString& path) { return RunChangingWorkingCopy(AddCommand(path), path); }

QString SubVersionShell::Delete(const QString& path, const LocalRoot& root)
{
    return RunChangingWorkingCopy(DeleteCommand(path, root), path);
}

QString SubVersionShell::Delete(const QString& url, const QString& message, const LocalRoot& root)
{
    return RunCommand(DeleteCommand(url, MessageFile(message), root));
}

QString SubVersionShell::MkDir(const QString& url, const QString& message, const LocalRoot& root)
{
    return RunCommand(MkDirCommand(url, MessageFile(message), root));
}

QString SubVersionShell::Cleanup(const QString& path, const LocalRoot&) { return RunCommand(CleanupCommand(path)); }

QString SubVersionShell::Resolved(const QString& path, const LocalRoot&)
{
    return RunChangingWorkingCopy(ResolvedCommand(path), path);
}

QString SubVersionShell::Info(const QString& path) { return RunCommand(InfoXmlCommand(path)); }

QString SubVersionShell::MoveCopy(const QString& word, const QString& source, int revision, const QString& destination,
                                  const QString& message, const LocalRoot& root)
{
    bool move = word == QLatin1String("move");
    const FolderItem messageFile = MessageFile(message);
    return RunCommand(move ? MoveCommand(source, revision, destination, messageFile, root)
                           : CopyCommand(source, revision, destination, messageFile, root));
}

QString SubVersionShell::Copy(const QString& source, int revision, const QString& destination, const QString& message,
                              const LocalRoot& root)
{
    return MoveCopy(QStringLiteral("copy"), source, revision, destination, message, root);
}

QString SubVersionShell::Move(const QString& source, int revision, const QString& destination, const QString& message,
                              const LocalRoot& root)
{
    return MoveCopy(QStringLiteral("move"), source, revision, destination, message, root);
}

std::shared_ptr<SvnProperty> SubVersionShell::PropGet(const QString& name, const QString& path)
{
    auto property = std::make_shared<SvnProperty>();
    property->Name = name;
    property->Value = RunCommand(PropGetCommand(name, path));
    return property;
}

QString SubVersionShell::PropSet(const QString& path, const SvnProperty& property)
{
    return RunChangingWorkingCopy(PropSetCommand(path, property.Name, MessageFile(property.Value)), path);
}

QString SubVersionShell::PropSet(const QString& target, const SvnProperty& property, bool isUrl, const LocalRoot& root)
{
    if (!isUrl)
        return PropSet(target, property);
    return RunCommand(PropSetUrlCommand(target, property.Name, MessageFile(property.Value), root));
}

QString SubVersionShell::PropDel(const QString& name, const QString& path)
{
    return RunChangingWorkingCopy(PropDelCommand(name, path), path);
}

QString SubVersionShell::Lock(const QString& path, const LocalRoot& root, const QString&)
{
    return RunChangingWorkingCopy(LockCommand(path, root), path);
}

QString SubVersionShell::Unlock(const QString& path, const LocalRoot& root)
{
    return RunChangingWorkingCopy(UnlockCommand(path, root), path);
}

QString SubVersionShell::CheckOut(const QString& url, const QString& path, int revision, const LocalRoot& root)
{
    return RunChangingWorkingCopy(CheckOutCommand(url, path, revision, root), path, EndedRun::CheckOut);
}

QString SubVersionShell::Cat(const QString& url, int revision, const FolderItem& destination, const LocalRoot& root)
{
    // The client writes into a private temporary file; the destination is replaced as a whole only
    // when the fetch succeeded, so a failed one leaves a file that was there untouched.
    QTemporaryFile fetched;
    if (!fetched.open()) {
        m_LastRun = RunVerdict::Failed;
        return QStringLiteral("Cannot make a temporary file: ") + fetched.errorString();
    }
    QString output = RunCommand(CatCommand(url, revision, FolderItem(fetched.fileName()), root));
    if (LastRunFailed())
        return output;

    // A destination that cannot be written fails the operation.
    m_LastRun = RunVerdict::Failed;
    QSaveFile saved(destination.ShellPath());
    if (!saved.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot write ") + destination.ShellPath() + QStringLiteral(": ") + saved.errorString();
    fetched.seek(0);
    while (!fetched.atEnd()) {
        QByteArray block = fetched.read(1 << 20);
        if (block.isEmpty() || saved.write(block) != block.size()) {
            saved.cancelWriting();
            break;
        }
    }
    if (!saved.commit())
        return QStringLiteral("Cannot write ") + destination.ShellPath() + QStringLiteral(": ") + saved.errorString();
    m_LastRun = RunVerdict::Succeeded;
    return output;
}

QString SubVersionShell::ItemKind(const QString& url, const LocalRoot& root)
{
    QString kind = RunCommand(KindCommand(url, root)).trimmed();
    if (LastRunFailed())
        return {};
    return kind == QLatin1String("dir") || kind == QLatin1String("file") ? kind : QString();
}

QString SubVersionShell::RepositoryRootUrl(const QString& url, int revision, const LocalRoot& root)
{
    const QString output = RunCommand(RootUrlCommand(url, revision, root));
    return LastRunFailed() ? SvnOutput::FailureText(output) : output.trimmed();
}

QString SubVersionShell::RepositoryRootUrlAbove(const QString& url, int revision, const LocalRoot& root)
{
    // The parents, nearest first, up to the server's own top (scheme://host/).
    const qsizetype authority = url.indexOf(QStringLiteral("://"));
    const qsizetype top = authority < 0 ? -1 : url.indexOf(QLatin1Char('/'), authority + 3);
    if (top < 0)
        return RepositoryRootUrl(url, revision, root);
    const QString serverTop = url.left(top + 1);
    const QStringList names = url.mid(top + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList parents;
    for (qsizetype count = names.size() - 1; count >= 0; --count)
        parents.append(serverTop + names.mid(0, count).join(QLatin1Char('/')));
    if (parents.isEmpty())
        return RepositoryRootUrl(url, revision, root);
    // svn answers each target that exists with "root target", and ends at the first one that lies
    // above every repository, failing: the first answer is the nearest parent's, and with it the
    // operation succeeded. A run that the runner ended answers none.
    const QString output = RunCommand(RootUrlCommand(parents, revision, root));
    for (const QStringView line : SvnOutput::Lines(output)) {
        const QString answer = line.trimmed().toString().section(QLatin1Char(' '), 0, 0);
        if (!SvnOutput::IsMessage(line) && answer.contains(QLatin1String("://"))) {
            m_LastRun = RunVerdict::Succeeded;
            return answer;
        }
    }
    m_LastRun = RunVerdict::Failed;
    return SvnOutput::FailureText(output);
}

QString SubVersionShell::Export(const QString&, const QString&, int, const LocalRoot&) { return {}; }

// Lines for long runs.

QString SubVersionShell::UpdateAsync(const QString& path, int revision, bool recursive, const LocalRoot& root)
{
    return UpdateCommand(path, revision, recursive, root);
}

QString SubVersionShell::SwitchAsync(const QString& url, const QString& path, int revision, const LocalRoot& root)
{
    return SwitchCommand(url, path, revision, root);
}

QString SubVersionShell::CommitAsync(const StringArray& paths, const QString& message, const LocalRoot& root)
{
    return CommitCommand(paths, MessageFile(message), root);
}

QString SubVersionShell::LogAsync(const QString& path, int revision, bool verbose, const LocalRoot& root,
                                  const FolderItem& destination)
{
    return LogCommand(path, revision, verbose, root, destination);
}

QString SubVersionShell::CheckOutAsync(const QString& url, int revision, const QString& path, bool recursive,
                                       const LocalRoot& root)
{
    return CheckOutAsyncCommand(ProcessServerPath(url, root, revision), revision, path, recursive, root);
}

QString SubVersionShell::CatAsync(const QString& target, int revision, const LocalRoot& root)
{
    return CatToOutputCommand(target, revision, root);
}

QString SubVersionShell::CatAsync(const QString& target, int revision, const FolderItem& destination,
                                  const LocalRoot& root)
{
    return CatCommand(target, revision, destination, root);
}

// Server paths and working-copy URLs.

QString SubVersionShell::ProcessServerPath(const QString& url, const LocalRoot& root, int revision)
{
    static const QString scheme = QStringLiteral("svn+ssh://");
    QString rewritten = url;
    if (url.startsWith(scheme, Qt::CaseInsensitive) && !root.UserName.isEmpty()) {
        qsizetype slash = url.indexOf(QLatin1Char('/'), scheme.size());
        QString authority = url.mid(scheme.size(), slash < 0 ? -1 : slash - scheme.size());
        // A URL that names its user already keeps it; the prompt is that user's.
        QString user = root.UserName;
        QString host = authority;
        qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
        if (at >= 0) {
            user = authority.left(at);
            host = authority.mid(at + 1);
        } else {
            rewritten = scheme + root.UserName + QLatin1Char('@') + url.mid(scheme.size());
        }
        // ssh's prompt names the host without a port.
        qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0 && !host.endsWith(QLatin1Char(']')))
            host.truncate(colon);
        m_SSHPassword = root.Password;
        m_SSHHost = user + QLatin1Char('@') + host;
    }
    return Target(rewritten, revision);
}

QDomElement SubVersionShell::GetWcEntriesInfoFromLocalPath(const QString& path)
{
    FolderItem entries = FolderItem(path).Child(QStringLiteral(".svn")).Child(QStringLiteral("entries"));
    QFile file(entries.ShellPath());
    if (!entries.IsValid() || !file.open(QIODevice::ReadOnly))
        return {};
    QDomDocument document;
    if (!document.setContent(&file))
        return {};
    return Utilities::FindChild(document, QStringLiteral("wc-entries"));
}

QDomElement SubVersionShell::WcEntriesOwnEntry(const QString& path)
{
    // The folder's own entry is the one with an empty name; without a URL it names nothing.
    const QDomElement entry = Utilities::FindChildWithNamedProperty(
        GetWcEntriesInfoFromLocalPath(path), QStringLiteral("entry"), QStringLiteral("name"), QString());
    return entry.hasAttribute(QStringLiteral("url")) ? entry : QDomElement();
}

QString SubVersionShell::LocalPathToServerPath(const QString& path)
{
    // Working copies of old clients name their URL in .svn/entries; current ones are asked.
    if (const QDomElement entry = WcEntriesOwnEntry(path); !entry.isNull()) {
        m_LastRun = RunVerdict::Succeeded;
        return entry.attribute(QStringLiteral("url"));
    }
    QString output = RunCommand(UrlCommand(path));
    if (LastRunFailed())
        return SvnOutput::FailureText(output);
    QString url = output.trimmed();
    if (url.isEmpty()) {
        m_LastRun = RunVerdict::Failed;
        return NoUrlMessage(path);
    }
    return url;
}

WorkingCopyOpening SubVersionShell::OpenWorkingCopy(const QString& path, int revision, const LocalRoot& root)
{
    WorkingCopyOpening opening;
    // Old clients' .svn/entries name the URL alone; the top is then not known here.
    if (const QDomElement entry = WcEntriesOwnEntry(path); !entry.isNull()) {
        opening.Location.Url = entry.attribute(QStringLiteral("url"));
        return opening;
    }
    const QString answer = RunCommandIntoFile(
        [&](const FolderItem& destination) { return OpeningCommand(path, revision, root, destination); });
    opening = InfoParser::ReadOpening(answer, m_LastRun);
    // Beside an error the first item may be the top's, the folder having given none: it is the
    // folder's where its URL is not the top's.
    const RepositoryLocation& read = opening.Location;
    if (!read.Url.isEmpty() && (!opening.Listings.HasError || read.Url != read.RootUrl))
        return opening;
    // A server out of reach, or one that refused the login, would refuse every later question too.
    if (SvnOutput::IsUnreachable(opening.Listings.Failure)) {
        const QString failure = opening.Listings.Failure;
        opening = WorkingCopyOpening();
        opening.Location.Failure = failure;
        return opening;
    }
    opening = WorkingCopyOpening();
    const QString location = RunCommand(InfoXmlCommand(path));
    opening.Location = InfoParser::ReadLocation(location, m_LastRun);
    if (opening.Location.Failure.isEmpty() && opening.Location.Url.isEmpty())
        opening.Location.Failure = NoUrlMessage(path);
    return opening;
}
