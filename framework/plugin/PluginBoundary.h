#pragma once
#include <exception>
#include <type_traits>

// Host code calls into a plug-in through PluginBoundary::Call. An exception raised by an application
// handler that the plug-in called back into is caught at the C boundary (Capture) and rethrown here,
// on the host side, once the outermost call into the plug-in has returned.
namespace PluginBoundary {

void Capture(std::exception_ptr error) noexcept;
void RethrowIfOutermost();

class Depth {
public:
    Depth();
    ~Depth();
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    static int Current();
};

// Runs f (which calls into the plug-in) and then rethrows a captured exception. A result that owns
// references should be wrapped (ObjectRef, StringRef) inside f so nothing leaks when it rethrows.
template <typename F>
auto Call(F&& f) -> decltype(f())
{
    if constexpr (std::is_void_v<decltype(f())>) {
        {
            Depth depth;
            f();
        }
        RethrowIfOutermost();
    } else {
        auto result = [&] {
            Depth depth;
            return f();
        }();
        RethrowIfOutermost();
        return result;
    }
}

// For C entry points of the host: runs f and turns any exception into the fallback value.
template <typename R, typename F>
R Guarded(R fallback, F&& f) noexcept
{
    try {
        return f();
    } catch (...) {
        Capture(std::current_exception());
        return fallback;
    }
}

template <typename F>
void Guarded(F&& f) noexcept
{
    try {
        f();
    } catch (...) {
        Capture(std::current_exception());
    }
}

} // namespace PluginBoundary
