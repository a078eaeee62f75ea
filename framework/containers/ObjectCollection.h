#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

// Shared objects keyed by a string, kept in the order they were added. Keys compare exactly.
// A key added twice keeps its first item (the later Add is ignored), so lookups stay unambiguous.
template <typename T>
class ObjectCollection {
public:
    using Ptr = std::shared_ptr<T>;

    virtual ~ObjectCollection() = default;

    void Add(Ptr item, const QString& key)
    {
        // One lookup: a new key's slot starts at 0, which no stored position (counted from 1) has.
        size_t& position = m_Index[key];
        if (position != 0)
            return;
        m_Items.push_back({key, std::move(item)});
        position = m_Items.size();
    }
    // Room for `count` items, so that adding them never rebuilds the key index.
    void Reserve(int count)
    {
        m_Items.reserve(static_cast<size_t>(count));
        m_Index.reserve(count);
    }
    bool Exists(const QString& key) const { return m_Index.contains(key); }
    Ptr Item(const QString& key) const
    {
        auto it = m_Index.constFind(key);
        return it == m_Index.constEnd() ? nullptr : m_Items[*it - 1].item;
    }
    Ptr Item(int index) const { return InRange(index) ? m_Items[static_cast<size_t>(index)].item : nullptr; }
    Ptr GetAt(int index) const { return Item(index); }
    QString Key(int index) const { return InRange(index) ? m_Items[static_cast<size_t>(index)].key : QString(); }
    int Count() const { return static_cast<int>(m_Items.size()); }

    // IIterator
    void MoveFirst() { m_Cursor = 0; }
    bool HasNext() const { return m_Cursor < m_Items.size(); }
    Ptr PeekNext() const { return HasNext() ? m_Items[m_Cursor].item : nullptr; }
    Ptr GetNext() { return HasNext() ? m_Items[m_Cursor++].item : nullptr; }

private:
    struct Entry {
        QString key;
        Ptr item;
    };
    bool InRange(int n) const { return n >= 0 && n < Count(); }

    std::vector<Entry> m_Items;
    QHash<QString, size_t> m_Index; // key to position in m_Items, counted from 1
    size_t m_Cursor = 0;
};
