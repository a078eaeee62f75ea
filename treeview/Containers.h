#pragma once
// The method entries of the host's "ObjectArray" and "ObjectCollection", found by declaration and
// then called directly. They are bound once while the library starts, before any control or node
// exists; a host without these classes leaves the library inert.
#include "plugin_abi.h"

extern PluginArrayAppendFn IArray_Append;
extern PluginCountFn IArray_Count;
extern PluginGetAtFn IArray_GetAt; // +1 reference for the caller; nil outside the array
extern PluginArrayInsertFn IArray_Insert;
extern PluginRemoveAtFn IArray_RemoveAt;
extern PluginSwapFn IArray_Swap;

extern PluginCountFn Collection_Count;
extern PluginMoveFirstFn Collection_MoveFirst;
extern PluginGetAtFn Collection_Item; // +1 reference for the caller
extern PluginRemoveAtFn Collection_Remove;
extern PluginRemoveByObjectFn Collection_RemoveByObject;
extern PluginAddByObjectFn Collection_AddByObject;
extern PluginExistsFn Collection_Exists;

// Forgets the array entries (the library's first step at start-up).
void ClearObjectArrayEntries();
// Binds the array entries from this array when they are not bound yet.
void LoadObjectArrayEntries(PluginObject array);
// Binds the collection entries from this collection.
void LoadObjectCollectionEntries(PluginObject collection);
// Binds both sets from throw-away instances; false when the host cannot supply them all.
bool BindContainerEntries();
