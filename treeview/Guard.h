#pragma once
// Every function the host calls is registered through GuardedEntry, so no C++ exception leaves the
// library: an exception ends the call with the zero value of its result.
#include "plugin_abi.h"

#include <type_traits>

template <auto Function>
struct GuardedEntry;

template <typename R, typename... A, R (*Function)(A...)>
struct GuardedEntry<Function> {
    static R Call(A... args) noexcept
    {
        try {
            return Function(args...);
        } catch (...) {
            return Fallback();
        }
    }

private:
    static R Fallback()
    {
        if constexpr (!std::is_void_v<R>)
            return R();
    }
};

// The guarded entry as the host receives it in a table.
template <auto Function>
PluginFunction Entry()
{
    return reinterpret_cast<PluginFunction>(&GuardedEntry<Function>::Call);
}
