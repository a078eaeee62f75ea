// The operations on many working-copy items: additions and deletions in as few svn runs as svn
// allows.
#include "SubVersionShell.h"

#include "RunnerMessage.h"
#include "TargetsFile.h"
#include "framework/files/FolderItem.h"
#include "framework/process/UserCommand.h"

std::optional<QString> SubVersionShell::AddItems(const QStringList& paths, const ItemsHandled& handled)
{
    return ScheduleItems(
        SchedulingRuns::Operation::Add, paths, handled,
        [](const FolderItem& targetsFile, const FolderItem& destination) {
            return AddItemsCommand(targetsFile, destination);
        },
        [](const QString& path) { return AddCommand(path); });
}

std::optional<QString> SubVersionShell::DeleteItems(const QStringList& paths, const LocalRoot& root,
                                                    const ItemsHandled& handled)
{
    return ScheduleItems(
        SchedulingRuns::Operation::Delete, paths, handled,
        [&root](const FolderItem& targetsFile, const FolderItem& destination) {
            return DeleteItemsCommand(targetsFile, root, destination);
        },
        [&root](const QString& path) { return DeleteCommand(path, root); });
}

std::optional<QString> SubVersionShell::ScheduleItems(
    SchedulingRuns::Operation operation, const QStringList& paths, const ItemsHandled& handled,
    const std::function<QString(const FolderItem&, const FolderItem&)>& lineNaming,
    const std::function<QString(const QString&)>& lineAlone)
{
    // A path that holds a line end runs alone. The items inside a folder lie on paths that begin
    // with the folder's, so those that run alone come after all the others in their own order.
    QStringList named;
    QStringList alone;
    for (const QString& path : paths)
        (TargetsFile::CanName(path) ? named : alone).append(path);

    SchedulingRuns runs(operation, named);
    int handledAlone = 0;
    const auto tell = [&] {
        if (handled)
            handled(runs.Handled() + handledAlone);
    };
    RunVerdict verdict = RunVerdict::Succeeded;
    for (QStringList next = runs.NextRun(); !next.isEmpty(); next = runs.NextRun()) {
        if (UserCommand::Stopped()) {
            m_LastRun = RunVerdict::Failed;
            return RunnerMessage::StoppedByUser();
        }
        const FolderItem targetsFile(MessageFile(TargetsFile::Naming(next)));
        if (!targetsFile.IsValid()) {
            m_LastRun = RunVerdict::Failed;
            return QStringLiteral("The list of the items for svn could not be written into a temporary file.");
        }
        // svn writes what it did, a line for each item, into a file: on the terminal each line
        // would cost a write of its own. The lines are counted as svn writes them.
        qsizetype read = 0;
        const QString answer =
            RunCommandIntoFile([&](const FolderItem& destination) { return lineNaming(targetsFile, destination); }, {},
                               [&](QStringView written) {
                                   if (runs.Read(written.sliced(read)))
                                       tell();
                                   read = written.size();
                               });
        if (std::optional<QString> ended = EndedByRunner(answer, named))
            return ended;
        if (LastRunFailed())
            verdict = RunVerdict::Failed;
        runs.RunEnded(answer, m_LastRun);
        tell();
    }
    for (const QString& path : alone) {
        if (std::optional<QString> ended = RunChangingFolder(lineAlone(path), {path}))
            return ended;
        if (LastRunFailed())
            verdict = RunVerdict::Failed;
        ++handledAlone;
        tell();
    }
    m_LastRun = verdict;
    return std::nullopt;
}
