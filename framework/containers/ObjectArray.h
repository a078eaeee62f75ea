/*
 * Wraps a vector of shared pointers so that an out-of-range index does nothing on change and gives
 * null on read. The cursor behind MoveFirst, HasNext and GetNext is a plain index, kept apart from
 * indexed access.
 */
#pragma once
#include <memory>
#include <utility>
#include <vector>

// A growable list of shared objects, indexed from 0, with a forward cursor.
template <typename T>
class ObjectArray {
public:
    using Ptr = std::shared_ptr<T>;

    ObjectArray() = default;
    // growRate only reserves room; zero or a negative value reserves none.
    explicit ObjectArray(int growRate) { m_Items.reserve(growRate > 0 ? static_cast<size_t>(growRate) : 0); }

    void Append(Ptr item) { m_Items.push_back(std::move(item)); }
    void Insert(int where, Ptr item)
    {
        // where equal to Count() appends; any other index outside the list is ignored.
        if (where >= 0 && where <= Count())
            m_Items.insert(m_Items.begin() + where, std::move(item));
    }
    void Remove(int where)
    {
        if (InRange(where))
            m_Items.erase(m_Items.begin() + where);
    }
    void Swap(int a, int b)
    {
        if (InRange(a) && InRange(b))
            std::swap(m_Items[static_cast<size_t>(a)], m_Items[static_cast<size_t>(b)]);
    }
    Ptr Item(int n) const { return InRange(n) ? m_Items[static_cast<size_t>(n)] : nullptr; }
    Ptr GetAt(int n) const { return Item(n); }
    int Count() const { return static_cast<int>(m_Items.size()); }

    void MoveFirst() { m_Cursor = 0; }
    bool HasNext() const { return m_Cursor < m_Items.size(); }
    // Insert and Remove do not move the cursor, so a change before it shifts which item comes
    // next.
    Ptr GetNext() { return HasNext() ? m_Items[m_Cursor++] : nullptr; }

    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }

private:
    bool InRange(int n) const { return n >= 0 && n < Count(); }

    std::vector<Ptr> m_Items;
    size_t m_Cursor = 0;
};
