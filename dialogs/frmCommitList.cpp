// The commit dialog: the status query and the change list it fills.
#include "frmCommit.h"

#include "app/localization/Localization.h"
#include "engine/LocalRoot.h"
#include "engine/StatusCollection.h"
#include "engine/SubVersionShell.h"
#include "framework/system/MsgBox.h"
#include "mainwindow/WorkingCopyFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kNotVersioned = QStringLiteral("?");

// A folder the scan may enter: a real folder, never a symbolic link to one (svn versions a link
// as a file, and following links could loop).
bool IsRealFolder(const QFileInfo& item) { return item.isDir() && !item.isSymLink(); }

// A working copy of its own inside the one committed: svn lists it as not versioned, but refuses to
// add it or anything in it, as one commit goes to one repository.
bool IsNestedWorkingCopy(const QFileInfo& item)
{
    return IsRealFolder(item) && WorkingCopyFolders::IsWorkingCopyTop(item.filePath());
}

// An item's path as the user knows it: below the working copy's top folder; the top itself by its
// whole path.
QString PathInWorkingCopy(const QString& path, const QString& top)
{
    const QString prefix = QDir::cleanPath(top) + u'/';
    return path.startsWith(prefix) && path.size() > prefix.size() ? path.mid(prefix.size()) : path;
}

} // namespace

void frmCommit::Open()
{
    const auto status = m_Subversion.Status(m_Path, false, false, false, m_Root);
    if (status->HasError) {
        MsgBox(Localization::ErrorDoingStatusQuery() + u'\r' + status->ErrorMessage);
        CloseWindow();
        return;
    }
    // svn commits an item in conflict only once the conflict is marked resolved: such items are not
    // listed, and the user is told which they are.
    QStringList conflicted;
    {
        const QSignalBlocker quiet(lstUpdateList);
        for (int i = 0; i < status->Count(); ++i) {
            const StatusItem& item = *status->Item(i);
            if (item.Status == StatusItem::Conflicted)
                conflicted.append(PathInWorkingCopy(item.FullFileName, m_Root.Path.ShellPath()));
            else
                AddStatusRow(item);
        }
    }
    if (!conflicted.isEmpty())
        MsgBox(Localization::ConflictsNotCommitted() + u'\r' + conflicted.join(u'\r'));
    if (lstUpdateList->topLevelItemCount() > 0) {
        CheckEnabled();
        return;
    }
    if (conflicted.isEmpty())
        MsgBox(Localization::NoChangesToCommit());
    closeTimer->start();
}

void frmCommit::AddStatusRow(const StatusItem& item)
{
    const QString& path = item.FullFileName;
    if (path.isEmpty())
        return;
    const QStringList pieces = path.split(u'/');
    const QString& name = pieces.last();
    const QString missing = Localization::missingwillbedeleted();
    switch (item.Status) {
    case StatusItem::Added:
        AddRow(name, Localization::nonversioned(), QStringLiteral("A"), path, QString(), true, false);
        break;
    case StatusItem::Deleted:
        AddRow(name, missing, QStringLiteral("D"), path, QString(), true, true);
        break;
    case StatusItem::Modified:
        AddRow(name, Localization::Modified().toLower(), QStringLiteral("M"), path, QString(), true, false);
        break;
    case StatusItem::Replaced:
        AddRow(name, Localization::willbereplaced(), QStringLiteral("R"), path, QString(), true, false);
        break;
    case StatusItem::Missing:
        AddRow(name, missing, QStringLiteral("!"), path, QString(), false, true);
        break;
    case StatusItem::NotVersioned: {
        const QFileInfo file(path);
        if (IsIgnored(file, pieces) || IsNestedWorkingCopy(file))
            break;
        const bool folder = IsRealFolder(file);
        AddRow(name, Localization::nonversioned(), kNotVersioned, path, folder ? QStringLiteral("0") : QString(), false,
               false);
        if (folder)
            AddNonversionedContent(path, 1);
        break;
    }
    default:
        break;
    }
}

void frmCommit::AddNonversionedContent(const QString& folder, int level)
{
    // Hidden items are not listed; broken links are (svn versions them as links).
    const QFileInfoList children =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& child : children) {
        if (IsIgnored(child))
            continue;
        const bool isFolder = IsRealFolder(child);
        if (isFolder && (m_Root.HardIgnoredDirectories.Exists(child.fileName()) || IsNestedWorkingCopy(child)))
            continue;
        AddRow(child.fileName(), Localization::nonversioned(), kNotVersioned, child.filePath(), QString::number(level),
               false, false);
        if (isFolder)
            AddNonversionedContent(child.filePath(), level + 1);
    }
}

void frmCommit::AddRow(const QString& name, const QString& statusText, const QString& letter, const QString& path,
                       const QString& level, bool ticked, bool italic)
{
    auto* row = new QTreeWidgetItem({name, statusText, letter, path, level});
    row->setFlags((row->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    row->setCheckState(NameColumn, ticked ? Qt::Checked : Qt::Unchecked);
    if (italic) {
        QFont font = lstUpdateList->font();
        font.setItalic(true);
        row->setFont(NameColumn, font);
        row->setFont(StatusColumn, font);
    }
    lstUpdateList->addTopLevelItem(row);
}

// An item the lists never show: a hidden one (a dot-file or dot-folder). Linux files carry no
// type codes, so the ignored-types setting has nothing to match here.
bool frmCommit::IsIgnored(const QFileInfo& item) { return item.isHidden(); }

// A non-versioned item named by the status query is also left out when a folder on its path (the
// names above the working copy included), or the item itself when it is a folder, bears a
// hard-ignored name.
bool frmCommit::IsIgnored(const QFileInfo& item, const QStringList& pieces) const
{
    if (IsIgnored(item))
        return true;
    const qsizetype last = IsRealFolder(item) ? pieces.size() - 1 : pieces.size() - 2;
    for (qsizetype i = 1; i <= last; ++i) {
        if (m_Root.HardIgnoredDirectories.Exists(pieces[i]))
            return true;
    }
    return false;
}
