#pragma once
#include "framework/plugin/ObjectRef.h"

#include <QVariant>
#include <deque>
#include <optional>
#include <vector>

// The host's "ObjectArray": objects in order, indexed from 0. It holds one reference per element.
// Inserting or removing at either end moves no other element; elsewhere the shorter side moves.
// An array that never held an element takes no room for elements (every folder row of a tree has
// one for its children, most of them never filled).
class HostObjectArray : public HostObject {
public:
    using HostObject::HostObject;
    static HostObjectArray* From(PluginObject object);

    int32_t Count() const { return m_Items ? static_cast<int32_t>(m_Items->size()) : 0; }
    // The element at index, nil outside the array.
    ObjectRef At(int32_t index) const;
    void Append(PluginObject item);
    // Inserts before index; an index beyond the end appends, a negative one is ignored.
    void Insert(int32_t index, PluginObject item);
    void RemoveAt(int32_t index);
    void Swap(int32_t a, int32_t b);

private:
    bool InRange(int32_t index) const { return index >= 0 && index < Count(); }
    std::deque<ObjectRef>& Items();
    std::optional<std::deque<ObjectRef>> m_Items;
};

// The host's "ObjectCollection" keyed by objects: entries in the order added, an object key matching
// only that same object, one entry per key (adding a key again changes nothing). It holds one
// reference to each item and each key.
class HostObjectCollection : public HostObject {
public:
    using HostObject::HostObject;
    static HostObjectCollection* From(PluginObject object);

    int32_t Count() const { return static_cast<int32_t>(m_Entries.size()); }
    ObjectRef Item(int32_t index) const;
    void Add(PluginObject item, PluginObject key);
    bool Exists(PluginObject key) const;
    void RemoveAt(int32_t index);
    void RemoveKey(PluginObject key);
    void MoveFirst() { m_Cursor = 0; }

private:
    struct Entry {
        ObjectRef item;
        ObjectRef key;
    };
    std::vector<Entry> m_Entries;
    size_t m_Cursor = 0;
};

// The host's "Variant": any value kept for the application.
class HostVariant : public HostObject {
public:
    using HostObject::HostObject;
    static HostVariant* From(PluginObject object);
    QVariant value;
};
