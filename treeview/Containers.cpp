/*
 * Binds the methods of the host's "ObjectArray" and "ObjectCollection" classes to global function
 * pointers by looking each one up by its declaration on a live instance. BindContainerEntries
 * creates one throw-away instance of each class, loads both sets from them, releases the instances
 * and answers true only when all thirteen pointers are set. The array set is loaded only while
 * IArray_Append is null, so ClearObjectArrayEntries has to run before a rebind; the collection set
 * is looked up again on every call.
 */
#include "Containers.h"

#include "HostLink.h"

PluginArrayAppendFn IArray_Append = nullptr;
PluginCountFn IArray_Count = nullptr;
PluginGetAtFn IArray_GetAt = nullptr;
PluginArrayInsertFn IArray_Insert = nullptr;
PluginRemoveAtFn IArray_RemoveAt = nullptr;
PluginSwapFn IArray_Swap = nullptr;

PluginCountFn Collection_Count = nullptr;
PluginMoveFirstFn Collection_MoveFirst = nullptr;
PluginGetAtFn Collection_Item = nullptr;
PluginRemoveAtFn Collection_Remove = nullptr;
PluginRemoveByObjectFn Collection_RemoveByObject = nullptr;
PluginAddByObjectFn Collection_AddByObject = nullptr;
PluginExistsFn Collection_Exists = nullptr;

namespace {

// Whatever LoadObjectMethod answers is stored unchecked; BindContainerEntries tests every pointer
// for null afterwards.
template <typename Fn>
void Find(Fn& entry, PluginObject object, const char* declaration)
{
    entry = reinterpret_cast<Fn>(LoadObjectMethod(object, declaration));
}

} // namespace

void ClearObjectArrayEntries()
{
    IArray_Append = nullptr;
    IArray_Count = nullptr;
    IArray_GetAt = nullptr;
}

void LoadObjectArrayEntries(PluginObject array)
{
    // IArray_Append stands for the whole array set: once it is bound, later calls bind nothing,
    // and a null array binds nothing either.
    if (IArray_Append || !array)
        return;
    Find(IArray_Append, array, "Append(item as Object)");
    Find(IArray_Count, array, "Count() as Integer");
    Find(IArray_GetAt, array, "GetAt(n as Integer) as Object");
    Find(IArray_Insert, array, "Insert(Where as Integer,item as Object)");
    Find(IArray_RemoveAt, array, "RemoveAt(Where as Integer)");
    Find(IArray_Swap, array, "Swap(indexA as Integer,indexB as Integer)");
}

void LoadObjectCollectionEntries(PluginObject collection)
{
    // There is no bound-already test here, so each call looks all seven collection entries up
    // again.
    if (!collection)
        return;
    Find(Collection_Count, collection, "Count() as Integer");
    Find(Collection_MoveFirst, collection, "MoveFirst()");
    Find(Collection_Item, collection, "Item(Index as Integer) as Object");
    Find(Collection_Remove, collection, "Remove(Index as Integer)");
    // The two Remove methods share a name and differ only in their declarations, so each one is
    // found by its full declaration.
    Find(Collection_RemoveByObject, collection, "Remove(key as Object)");
    Find(Collection_AddByObject, collection, "Add(item as Object,key as Object)");
    Find(Collection_Exists, collection, "Exists(key as Object) as Boolean");
}

bool BindContainerEntries()
{
    PluginObject array = Host::NewInstance("ObjectArray");
    LoadObjectArrayEntries(array);
    // The instance served only for the lookups, so its reference is released right after them.
    UnlockObject(array);
    PluginObject collection = Host::NewInstance("ObjectCollection");
    LoadObjectCollectionEntries(collection);
    UnlockObject(collection);
    // A single entry the host could not supply makes the whole binding fail.
    return IArray_Append && IArray_Count && IArray_GetAt && IArray_Insert && IArray_RemoveAt && IArray_Swap &&
        Collection_Count && Collection_MoveFirst && Collection_Item && Collection_Remove && Collection_RemoveByObject &&
        Collection_AddByObject && Collection_Exists;
}
