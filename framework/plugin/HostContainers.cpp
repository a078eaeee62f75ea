/*
 * Implements the host's ObjectArray and ObjectCollection and registers them, together with
 * Variant, in the runtime. Each plain entry takes the object first and casts it with From. When
 * the object is of another class, it does nothing and answers zero, false or null. Elements are
 * held as ObjectRef, retained on the way in, and getters hand out a reference through Release.
 * Indices are zero-based; out-of-range ones are ignored, except that Insert moves a too-large
 * index to the end.
 */
#include "framework/plugin/HostContainers.h"

#include "framework/plugin/HostRuntime.h"
#include "framework/plugin/HostServices.h"
#include "framework/plugin/PluginBoundary.h"

#include <algorithm>

namespace {

// Method entries: the object first, as every declared member.
void ArrayAppend(PluginObject self, PluginObject item)
{
    // Only the entries that add elements run under Guarded. Adding grows a container and so can
    // throw, for example std::bad_alloc.
    PluginBoundary::Guarded([&] {
        if (auto* array = HostObjectArray::From(self))
            array->Append(item);
    });
}
int32_t ArrayCount(PluginObject self)
{
    auto* array = HostObjectArray::From(self);
    return array ? array->Count() : 0;
}
PluginObject ArrayGetAt(PluginObject self, int32_t index)
{
    auto* array = HostObjectArray::From(self);
    // A null or foreign object, or an index outside the array, gives null.
    return array ? array->At(index).Release() : nullptr;
}
void ArrayInsert(PluginObject self, int32_t index, PluginObject item)
{
    PluginBoundary::Guarded([&] {
        if (auto* array = HostObjectArray::From(self))
            array->Insert(index, item);
    });
}
void ArrayRemoveAt(PluginObject self, int32_t index)
{
    if (auto* array = HostObjectArray::From(self))
        array->RemoveAt(index);
}
void ArraySwap(PluginObject self, int32_t a, int32_t b)
{
    if (auto* array = HostObjectArray::From(self))
        array->Swap(a, b);
}

int32_t CollectionCount(PluginObject self)
{
    auto* collection = HostObjectCollection::From(self);
    return collection ? collection->Count() : 0;
}
void CollectionMoveFirst(PluginObject self)
{
    if (auto* collection = HostObjectCollection::From(self))
        collection->MoveFirst();
}
PluginObject CollectionItem(PluginObject self, int32_t index)
{
    auto* collection = HostObjectCollection::From(self);
    return collection ? collection->Item(index).Release() : nullptr;
}
void CollectionRemoveAt(PluginObject self, int32_t index)
{
    if (auto* collection = HostObjectCollection::From(self))
        collection->RemoveAt(index);
}
void CollectionRemoveKey(PluginObject self, PluginObject key)
{
    if (auto* collection = HostObjectCollection::From(self))
        collection->RemoveKey(key);
}
void CollectionAdd(PluginObject self, PluginObject item, PluginObject key)
{
    PluginBoundary::Guarded([&] {
        if (auto* collection = HostObjectCollection::From(self))
            collection->Add(item, key);
    });
}
bool CollectionExists(PluginObject self, PluginObject key)
{
    auto* collection = HostObjectCollection::From(self);
    return collection && collection->Exists(key);
}

// The stored pointer must be called back with the function's real signature, which the declaration
// string beside it describes.
template <typename F>
PluginFunction Entry(F* function)
{
    return reinterpret_cast<PluginFunction>(function);
}

template <typename T>
HostClass::Factory FactoryOf()
{
    // Each registered class creates its instances through this factory, handing T the class
    // record.
    return [](const HostClass& cls) -> HostObject* { return new T(cls); };
}

} // namespace

HostObjectArray* HostObjectArray::From(PluginObject object) { return dynamic_cast<HostObjectArray*>(object); }

std::deque<ObjectRef>& HostObjectArray::Items()
{
    // The deque is created on the first write only; reads before that go through InRange rather
    // than Items.
    if (!m_Items)
        m_Items.emplace();
    return *m_Items;
}

ObjectRef HostObjectArray::At(int32_t index) const
{
    return InRange(index) ? (*m_Items)[static_cast<size_t>(index)] : ObjectRef();
}

void HostObjectArray::Append(PluginObject item) { Items().push_back(ObjectRef::Retain(item)); }

void HostObjectArray::Insert(int32_t index, PluginObject item)
{
    if (index < 0)
        return;
    std::deque<ObjectRef>& items = Items();
    // With 3 elements, Insert(10, x) clamps to 3 and appends, while Insert(1, x) puts x before the
    // old element 1.
    const auto where = std::min(static_cast<size_t>(index), items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(where), ObjectRef::Retain(item));
}

void HostObjectArray::RemoveAt(int32_t index)
{
    if (!InRange(index))
        return;
    // The element is released after it has left the array, so its destructor sees a consistent array.
    ObjectRef removed = std::move((*m_Items)[static_cast<size_t>(index)]);
    m_Items->erase(m_Items->begin() + index);
}

void HostObjectArray::Swap(int32_t a, int32_t b)
{
    // When either index is out of range the array stays unchanged; the same index twice is a
    // harmless self-swap.
    if (InRange(a) && InRange(b))
        std::swap((*m_Items)[static_cast<size_t>(a)], (*m_Items)[static_cast<size_t>(b)]);
}

HostObjectCollection* HostObjectCollection::From(PluginObject object)
{
    return dynamic_cast<HostObjectCollection*>(object);
}

ObjectRef HostObjectCollection::Item(int32_t index) const
{
    return index >= 0 && index < Count() ? m_Entries[static_cast<size_t>(index)].item : ObjectRef();
}

void HostObjectCollection::Add(PluginObject item, PluginObject key)
{
    // Keys are unique by object identity: a second Add with the same key object is dropped and the
    // first item stays.
    if (Exists(key))
        return;
    m_Entries.push_back({ObjectRef::Retain(item), ObjectRef::Retain(key)});
}

bool HostObjectCollection::Exists(PluginObject key) const
{
    // A linear scan comparing pointers, so two distinct objects with equal contents are different
    // keys.
    return std::any_of(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.key.Get() == key; });
}

void HostObjectCollection::RemoveAt(int32_t index)
{
    if (index < 0 || index >= Count())
        return;
    // Like the array's RemoveAt, the entry is moved out first, so its item and key are released
    // only after the vector has been erased.
    Entry removed = std::move(m_Entries[static_cast<size_t>(index)]);
    m_Entries.erase(m_Entries.begin() + index);
}

void HostObjectCollection::RemoveKey(PluginObject key)
{
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) { return e.key.Get() == key; });
    // Only the first match is removed, and Add never lets a key in twice.
    if (it != m_Entries.end())
        RemoveAt(static_cast<int32_t>(it - m_Entries.begin()));
}

HostVariant* HostVariant::From(PluginObject object) { return dynamic_cast<HostVariant*>(object); }

namespace HostServices {

void InstallContainers(HostRuntime& runtime)
{
    HostClass& array = runtime.AddHostClass(QStringLiteral("ObjectArray"), QString(), FactoryOf<HostObjectArray>());
    // GetAt and Item both map to ArrayGetAt.
    array.methods = {
        {"Append(item as Object)", Entry(&ArrayAppend)},
        {"Count() as Integer", Entry(&ArrayCount)},
        {"GetAt(n as Integer) as Object", Entry(&ArrayGetAt)},
        {"Item(n as Integer) as Object", Entry(&ArrayGetAt)},
        {"Insert(Where as Integer,item as Object)", Entry(&ArrayInsert)},
        {"RemoveAt(Where as Integer)", Entry(&ArrayRemoveAt)},
        {"Swap(indexA as Integer,indexB as Integer)", Entry(&ArraySwap)},
    };
    HostClass& collection =
        runtime.AddHostClass(QStringLiteral("ObjectCollection"), QString(), FactoryOf<HostObjectCollection>());
    // The two Remove declarations differ only in their parameter, and because methods are keyed by
    // the whole declaration both live side by side.
    collection.methods = {
        {"Count() as Integer", Entry(&CollectionCount)},
        {"MoveFirst()", Entry(&CollectionMoveFirst)},
        {"Item(Index as Integer) as Object", Entry(&CollectionItem)},
        {"Remove(Index as Integer)", Entry(&CollectionRemoveAt)},
        {"Remove(key as Object)", Entry(&CollectionRemoveKey)},
        {"Add(item as Object,key as Object)", Entry(&CollectionAdd)},
        {"Exists(key as Object) as Boolean", Entry(&CollectionExists)},
    };
    // Variant is registered with no host methods.
    runtime.AddHostClass(QStringLiteral("Variant"), QString(), FactoryOf<HostVariant>());
}

} // namespace HostServices
