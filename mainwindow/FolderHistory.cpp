/*
 * Keeps FolderHistory's Back and Forward lists. RecordPath pushes onto the back list and empties
 * the forward list. Back moves the shown folder onto the forward list, and Forward moves it back.
 * The enabling callbacks are raised only when a list's count crosses the edge where a step becomes
 * possible or impossible, so a button is told once for each change, not for each call.
 */
#include "FolderHistory.h"

void FolderHistory::RecordPath(const QString& path)
{
    // Paths are compared exactly: two folders whose names differ only in case are two folders.
    if (m_BackStack.Count() > 0 && m_BackStack.Item(m_BackStack.Count() - 1) == path)
        return;
    // The back list is full at kMaxEntries (10). The oldest visit is dropped first, so appending
    // never grows it past the limit.
    if (m_BackStack.Count() == kMaxEntries)
        m_BackStack.Remove(0);
    m_BackStack.Append(path);
    // Two entries is the first moment Back has somewhere to go. A longer list had Back enabled
    // already.
    if (m_BackStack.Count() == 2)
        RaiseBackEnabled(true);
    // Forward is disabled only when the list held entries, so an empty forward list raises no
    // repeated callback.
    if (m_ForwardStack.Count() > 0) {
        RaiseForwardEnabled(false);
        m_ForwardStack = StringArray();
    }
}

QString FolderHistory::Back()
{
    // The last entry is the folder shown, so a step back needs one before it. For example, with
    // [A, B], Back moves B to the forward list and answers A.
    if (m_BackStack.Count() < 2)
        return {};
    m_ForwardStack.Append(m_BackStack.Item(m_BackStack.Count() - 1));
    // The forward list is capped too, dropping its oldest entry first.
    if (m_ForwardStack.Count() > kMaxEntries)
        m_ForwardStack.Remove(0);
    if (m_ForwardStack.Count() == 1)
        RaiseForwardEnabled(true);
    m_BackStack.Remove(m_BackStack.Count() - 1);
    if (m_BackStack.Count() == 1)
        RaiseBackEnabled(false);
    return m_BackStack.Item(m_BackStack.Count() - 1);
}

QString FolderHistory::Forward()
{
    if (m_ForwardStack.Count() < 1)
        return {};
    m_BackStack.Append(m_ForwardStack.Item(m_ForwardStack.Count() - 1));
    if (m_BackStack.Count() == 2)
        RaiseBackEnabled(true);
    m_ForwardStack.Remove(m_ForwardStack.Count() - 1);
    if (m_ForwardStack.Count() == 0)
        RaiseForwardEnabled(false);
    return m_BackStack.Item(m_BackStack.Count() - 1);
}

void FolderHistory::RaiseBackEnabled(bool enabled)
{
    if (BackEnabled)
        BackEnabled(enabled);
}

void FolderHistory::RaiseForwardEnabled(bool enabled)
{
    if (ForwardEnabled)
        ForwardEnabled(enabled);
}
