#include "framework/plugin/PluginBoundary.h"

#include <utility>

namespace {
int g_Depth = 0;
std::exception_ptr g_Pending;
} // namespace

namespace PluginBoundary {

void Capture(std::exception_ptr error) noexcept
{
    // The first error wins: later ones are usually consequences of it.
    if (!g_Pending)
        g_Pending = std::move(error);
}

void RethrowIfOutermost()
{
    if (g_Depth == 0 && g_Pending)
        std::rethrow_exception(std::exchange(g_Pending, nullptr));
}

Depth::Depth() { ++g_Depth; }
Depth::~Depth() { --g_Depth; }
int Depth::Current() { return g_Depth; }

} // namespace PluginBoundary
