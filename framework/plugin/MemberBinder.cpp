/*
 * Binds a typed property slot, emptying it and recording "class.name" when the property is absent
 * or its type string differs.
 */
#include "framework/plugin/MemberBinder.h"

void MemberBinder::Bind(HostProperty& slot, const QString& className, const QString& name, const char* type)
{
    slot = m_Runtime.Property(className, name);
    if (!slot || !slot.Definition().type || qstrcmp(slot.Definition().type, type) != 0) {
        slot = HostProperty();
        Miss(className + u'.' + name);
    }
}
