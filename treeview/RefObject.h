#pragma once
// A minimal reference-counted base: created with one reference, destroyed when RemoveReference
// brings the count to 0.
#include <cstdint>

class CRefObject {
public:
    CRefObject() = default;
    virtual ~CRefObject() = default;
    CRefObject(const CRefObject&) = delete;
    CRefObject& operator=(const CRefObject&) = delete;

    CRefObject* AddReference()
    {
        ++m_ReferenceCount;
        return this;
    }
    // The new count; the object is destroyed (and 0 answered) when it reaches 0 or below.
    int32_t RemoveReference()
    {
        if (--m_ReferenceCount > 0)
            return m_ReferenceCount;
        delete this;
        return 0;
    }
    CRefObject* ResetReferenceCount()
    {
        m_ReferenceCount = 1;
        return this;
    }
    int32_t ReferenceCount() const { return m_ReferenceCount; }

private:
    int32_t m_ReferenceCount = 1;
};
