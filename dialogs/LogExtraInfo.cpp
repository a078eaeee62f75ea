/*
 * Reads one log entry's message and its changed-path lines, each of which holds a change letter at
 * index 3 and the path from index 5.
 */
#include "LogExtraInfo.h"

#include "app/localization/Localization.h"

LogExtraInfo::LogExtraInfo(std::shared_ptr<const LogEntry> entry) : m_Entry(std::move(entry)) {}

QString LogExtraInfo::Message() const { return m_Entry->Message; }

int LogExtraInfo::ChangeLogCount() const { return static_cast<int>(m_Entry->ChangedPaths.size()); }

QString LogExtraInfo::GetChangeType(int index) const
{
    // QList::value gives an empty string for an index out of range, so such an index yields
    // "Unknown ()".
    const QString change = m_Entry->ChangedPaths.value(index).mid(3, 1);
    if (change.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
        return Localization::Added();
    if (change.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
        return Localization::Modified();
    if (change.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
        return Localization::Deleted();
    return QStringLiteral("Unknown (") + change + QLatin1Char(')');
}

// For the line "   M /trunk/a.txt" the letter is M, and this returns /trunk/a.txt.
QString LogExtraInfo::GetChangeText(int index) const { return m_Entry->ChangedPaths.value(index).mid(5); }
