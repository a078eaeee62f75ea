/*
 * Turns one Selection reading into menu decisions and keeps no state. MenuStates maps it to a name
 * and enabled flag for each menu-bar item, while GridMenu and TreeMenu build the context menus as
 * lists of captions and tags. The grid menu gates its commands with the same versioned, folder and
 * on-disk tests as the menu bar, so a change to one rule usually belongs in both. Separators are
 * entries with the caption "-" and an empty tag, and the empty tag is what tells them apart.
 */
#include "mainwindow/CommandAvailability.h"

#include "app/CommandTags.h"
#include "app/localization/Localization.h"
#include "mainwindow/ISubVersionListCtrlInterface.h"

namespace {

using Type = ISubVersionListCtrlInterface::SelectionType;
using MenuEntry = CommandAvailability::MenuEntry;

// Appended only to the Update and Commit captions in both context menus.
const QString kEllipsis = QStringLiteral("...");

// The empty tag is what MenuEntry::IsSeparator tests; the "-" caption alone does not make a
// separator.
MenuEntry Separator() { return {QStringLiteral("-"), QString()}; }

MenuEntry Entry(const QString& caption, QLatin1String tag) { return {caption, tag}; }

// Neither ignored nor outside version control.
bool IsVersionedType(int type) { return type != Type::IgnoredType && type != Type::NonVersionedType; }

} // namespace

// Builds the list in a fixed order with one entry per item. For example, a selected versioned file
// on disk in conflict enables MarkResolved, ChooseCopy and Edit, while the same item gone from
// disk (onDisk false) keeps only MarkResolved.
QList<CommandAvailability::ItemState> CommandAvailability::MenuStates(const Selection& active)
{
    const bool sel = active.selected;
    // Versioned also requires sel, whereas conflict and the FileIgnore test below look at the type
    // alone.
    const bool versioned = sel && IsVersionedType(active.type);
    const bool conflict = active.type == Type::ConflictType;
    // Editing and choosing a copy work on a file's contents on disk; any conflicted item can be
    // marked resolved.
    const bool fileConflict = conflict && !active.isFolder && active.onDisk;
    // Exactly one lock item for a selected versioned file in the focused grid.
    const bool lockable = active.gridFocused && active.gridSelected && !active.rowIsFolder && versioned;

    QList<ItemState> states;
    states.append({QStringLiteral("FileViewLog"), true});
    states.append({QStringLiteral("RootAddRoot"), true});
    states.append({QStringLiteral("RootBrowseRepository"), sel});
    states.append({QStringLiteral("RootEditRoot"), sel});
    states.append({QStringLiteral("WorkingCopyRemove"), sel});
    states.append({QStringLiteral("RootSwitch"), sel});
    // The information window reads and writes the item's properties, which an item gone from disk
    // has no more.
    states.append({QStringLiteral("FileFileInformation"), versioned && active.onDisk});
    states.append({QStringLiteral("WorkingCopyNewFolder"), active.newFolderEnabled});
    states.append({QStringLiteral("WorkingCopyDelete"), active.deleteEnabled});
    states.append({QStringLiteral("FileIgnore"), active.type == Type::NonVersionedType});
    states.append({QStringLiteral("FileShowInFinder"), sel && active.onDisk});
    // Commit, Update, Update to Revision and Cleanup take the toolbar states as given, with no
    // selection test of their own.
    states.append({QStringLiteral("FileCommit"), active.commitEnabled});
    states.append({QStringLiteral("FileUpdate"), active.updateEnabled});
    states.append({QStringLiteral("FileUpdateToRevision"), active.updateEnabled});
    states.append({QStringLiteral("ToolsCleanup"), active.updateEnabled});
    states.append({QStringLiteral("FileCompareWithRevision"), versioned && !active.isFolder && active.onDisk});
    // Tests the type directly rather than versioned, so it does not depend on sel; it follows
    // Commit's toolbar state.
    states.append({QStringLiteral("FileShowLog"), active.commitEnabled && IsVersionedType(active.type)});
    states.append({QStringLiteral("ConflictMarkResolved"), conflict});
    states.append({QStringLiteral("ConflictChooseCopy"), fileConflict});
    states.append({QStringLiteral("ConflictEdit"), fileConflict});
    // Get and Release share lockable and split on the row's lock token, so at most one of the two
    // is ever enabled.
    states.append({QStringLiteral("ToolsGetLock"), lockable && !active.rowHasLockToken});
    states.append({QStringLiteral("ToolsReleaseLock"), lockable && active.rowHasLockToken});
    return states;
}

// Lists only the entries that apply, so a command that does not apply is absent rather than
// greyed. For example, an unversioned file gives Update and Commit if the toolbar allows them,
// then Ignore, a separator, Browse Repository, a separator and Show in Finder.
QList<MenuEntry> CommandAvailability::GridMenu(const Selection& grid)
{
    QList<MenuEntry> entries;
    if (!grid.selected)
        return entries;
    // Unlike in MenuStates, versioned does not test selected here, because the early return has
    // already required it.
    const bool versioned = IsVersionedType(grid.type);
    if (grid.updateEnabled) {
        entries.append(Entry(Localization::UpdateButtonText() + kEllipsis, CommandTags::Update));
        entries.append(Entry(Localization::UpdateToRevision(), CommandTags::UpdateToRevision));
    }
    if (grid.commitEnabled)
        entries.append(Entry(Localization::CommitButtonText() + kEllipsis, CommandTags::Commit));
    // Ignore and Compare with Revision exclude each other: only an item outside version control
    // can be ignored.
    if (grid.type == Type::NonVersionedType)
        entries.append(Entry(Localization::Ignore(), CommandTags::Ignore));
    else if (versioned && !grid.isFolder && grid.onDisk)
        entries.append(Entry(Localization::CompareWithRevision(), CommandTags::CompareWithRevision));
    // The lock item follows the grid row, not the selection's isFolder, and unlike the menu bar it
    // does not require the grid to hold the focus.
    if (!grid.rowIsFolder && versioned) {
        entries.append(grid.rowHasLockToken ? Entry(Localization::ReleaseLockFile(), CommandTags::ReleaseLockFile)
                                            : Entry(Localization::GetLockFile(), CommandTags::GetLockFile));
    }
    // A conflict section, behind its own separator, always offers Mark Resolved; Edit and Choose
    // Copy need the file itself on disk, as in MenuStates.
    if (grid.type == Type::ConflictType) {
        entries.append(Separator());
        if (!grid.isFolder && grid.onDisk) {
            entries.append(Entry(Localization::EditConflict(), CommandTags::EditConflict));
            entries.append(Entry(Localization::ConflictChooseCopyText(), CommandTags::ConflictChooseCopy));
        }
        entries.append(Entry(Localization::MarkResolved(), CommandTags::MarkResolved));
    }
    // Browse Repository is offered for every selected row, between two separators.
    entries.append(Separator());
    entries.append(Entry(Localization::BrowseRepository(), CommandTags::BrowseRepository));
    entries.append(Separator());
    if (versioned && grid.onDisk)
        entries.append(Entry(Localization::FileInformation2(), CommandTags::ShowFileInformation));
    if (grid.onDisk)
        entries.append(Entry(Localization::ShowInFinder(), CommandTags::ShowInFinder));
    if (grid.commitEnabled && versioned)
        entries.append(Entry(Localization::ShowLog(), CommandTags::ShowLog));
    return entries;
}

// Checks no item state: with a node, every command is listed, and only the last entry varies.
QList<MenuEntry> CommandAvailability::TreeMenu(bool hasNode, bool expanded)
{
    QList<MenuEntry> entries{Entry(Localization::AddWorkingCopy(), CommandTags::AddWorkingCopy)};
    // Without a node only Add Working Copy remains, with no separator.
    if (!hasNode)
        return entries;
    entries << Entry(Localization::EditWorkingCopy(), CommandTags::EditWorkingCopy)
            << Entry(Localization::RemoveWorkingCopyText(), CommandTags::RemoveWorkingCopy) << Separator()
            << Entry(Localization::BrowseRepository(), CommandTags::BrowseRepository) << Separator()
            << Entry(Localization::UpdateButtonText() + kEllipsis, CommandTags::Update)
            << Entry(Localization::UpdateToRevision(), CommandTags::UpdateToRevision)
            << Entry(Localization::CommitButtonText() + kEllipsis, CommandTags::Commit) << Separator()
            << Entry(Localization::FileInformation2(), CommandTags::ShowFileInformation)
            << Entry(Localization::ShowInFinder(), CommandTags::ShowInFinder)
            << Entry(Localization::ShowLog(), CommandTags::ShowLog) << Separator()
            << (expanded ? Entry(Localization::Collapse(), CommandTags::Collapse)
                         : Entry(Localization::Expand(), CommandTags::Expand));
    return entries;
}
