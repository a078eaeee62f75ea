/*
 * Implements StringArray over a QStringList. An index outside the list is ignored on change and
 * gives an empty string on read, and the cursor is an index that Insert and Remove leave
 * untouched.
 */
#include "StringArray.h"

// growRate only reserves room.
StringArray::StringArray(int growRate) { m_Items.reserve(growRate > 0 ? growRate : 0); }

void StringArray::Append(const QString& item) { m_Items.append(item); }

void StringArray::Insert(int where, const QString& item)
{
    if (where >= 0 && where <= m_Items.size())
        m_Items.insert(where, item);
}

void StringArray::Remove(int where)
{
    if (where >= 0 && where < m_Items.size())
        m_Items.removeAt(where);
}

QString StringArray::Item(int n) const { return n >= 0 && n < m_Items.size() ? m_Items.at(n) : QString(); }

int StringArray::Count() const { return static_cast<int>(m_Items.size()); }

void StringArray::MoveFirst() { m_Cursor = 0; }

bool StringArray::HasNext() const { return m_Cursor < m_Items.size(); }

QString StringArray::GetNext() { return HasNext() ? m_Items.at(m_Cursor++) : QString(); }
