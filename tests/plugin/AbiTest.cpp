/*
 * Compiles the plugin boundary header as C++ and compares each record size and selected field
 * offset with the values that AbiC_Size and AbiC_Offset report from the C compilation of the same
 * header, so that both languages lay out the records the same way. A second test fixes the
 * behaviour table at 32 pointer-sized slots with the named functions at set indexes.
 */
#include "framework/plugin/plugin_abi.h"

#include <cstddef>
#include <gtest/gtest.h>

extern "C" {
// Declared extern "C" so these names link to the unmangled C definitions.
size_t AbiC_Size(int which);
size_t AbiC_Offset(int which);
int AbiC_FieldAccessIsMinusOne(void);
}

TEST(PluginAbi, CAndCppAgreeOnEveryRecord)
{
    const size_t sizes[] = {sizeof(PluginControlBehaviour),       sizeof(PluginControlDefinition),
                            sizeof(PluginClassDefinition),        sizeof(PluginPropertyDefinition),
                            sizeof(PluginMethodDefinition),       sizeof(PluginEventDefinition),
                            sizeof(PluginEventInstanceDefinition)};
    // The count 7 must match both this array and the cases of AbiC_Size.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(AbiC_Size(i), sizes[i]) << "record " << i;
    const size_t offsets[] = {offsetof(PluginControlBehaviour, openFunction),
                              offsetof(PluginControlBehaviour, drawIntoFunction),
                              offsetof(PluginControlBehaviour, stateChangedFunction),
                              offsetof(PluginControlBehaviour, mouseWheelFunction),
                              offsetof(PluginControlDefinition, behaviour),
                              offsetof(PluginControlDefinition, dataOffset),
                              offsetof(PluginControlDefinition, eventInstanceCount),
                              offsetof(PluginClassDefinition, dataOffset),
                              offsetof(PluginPropertyDefinition, field),
                              offsetof(PluginPropertyDefinition, enumTexts)};
    // The count 10 must match both this array and the cases of AbiC_Offset.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(AbiC_Offset(i), offsets[i]) << "field " << i;
    EXPECT_TRUE(AbiC_FieldAccessIsMinusOne());
}

TEST(PluginAbi, BehaviourTableHasThirtyTwoSlotsAtTheirIndexes)
{
    // A slot is one function pointer. With 8-byte pointers, for example, the table is 256 bytes
    // and clickFunction starts at offset 24.
    constexpr size_t slot = sizeof(PluginFunction);
    EXPECT_EQ(sizeof(PluginControlBehaviour), 32 * slot);
    EXPECT_EQ(offsetof(PluginControlBehaviour, clickFunction), 3 * slot);
    EXPECT_EQ(offsetof(PluginControlBehaviour, keyDownFunction), 8 * slot);
    EXPECT_EQ(offsetof(PluginControlBehaviour, closeFunction), 10 * slot);
    EXPECT_EQ(offsetof(PluginControlBehaviour, drawIntoFunction), 12 * slot);
    EXPECT_EQ(offsetof(PluginControlBehaviour, stateChangedFunction), 19 * slot);
    EXPECT_EQ(offsetof(PluginControlBehaviour, mouseWheelFunction), 22 * slot);
}
