/* Compiles the boundary header as C and reports its record layout to the C++ side. */
#include "framework/plugin/plugin_abi.h"

#include <stddef.h>

/* Returns sizeof for each record as a C compiler lays it out. Index 0 to 6 must stay in the same
   order as the sizes array in AbiTest.cpp; any other index gives 0. */
size_t AbiC_Size(int which)
{
    switch (which) {
    case 0:
        return sizeof(PluginControlBehaviour);
    case 1:
        return sizeof(PluginControlDefinition);
    case 2:
        return sizeof(PluginClassDefinition);
    case 3:
        return sizeof(PluginPropertyDefinition);
    case 4:
        return sizeof(PluginMethodDefinition);
    case 5:
        return sizeof(PluginEventDefinition);
    case 6:
        return sizeof(PluginEventInstanceDefinition);
    default:
        return 0;
    }
}

/* Returns the offsets of the selected fields as a C compiler lays them out. Indexes 0 to 9 must
   stay in the same order as the offsets array in AbiTest.cpp; any other index gives 0. */
size_t AbiC_Offset(int which)
{
    switch (which) {
    case 0:
        return offsetof(PluginControlBehaviour, openFunction);
    case 1:
        return offsetof(PluginControlBehaviour, drawIntoFunction);
    case 2:
        return offsetof(PluginControlBehaviour, stateChangedFunction);
    case 3:
        return offsetof(PluginControlBehaviour, mouseWheelFunction);
    case 4:
        return offsetof(PluginControlDefinition, behaviour);
    case 5:
        return offsetof(PluginControlDefinition, dataOffset);
    case 6:
        return offsetof(PluginControlDefinition, eventInstanceCount);
    case 7:
        return offsetof(PluginClassDefinition, dataOffset);
    case 8:
        return offsetof(PluginPropertyDefinition, field);
    case 9:
        return offsetof(PluginPropertyDefinition, enumTexts);
    default:
        return 0;
    }
}

/* Gives 1 when PLUGIN_FIELD_ACCESS, converted to intptr_t by the C compiler, equals -1, and 0
   otherwise. */
int AbiC_FieldAccessIsMinusOne(void) { return (intptr_t)PLUGIN_FIELD_ACCESS == -1; }
