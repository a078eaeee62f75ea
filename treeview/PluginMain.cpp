// Entry point of the tree-view plug-in: the host calls PluginMain once after loading the library.
#include "Containers.h"
#include "HostLink.h"
#include "Registration.h"

namespace {

constexpr double kFirstSupportedHostVersion = 5.5;
constexpr uint32_t kSystemVersionSelector = ('s' << 24) | ('y' << 16) | ('s' << 8) | 'v';
constexpr int32_t kFirstModernSystem = 0x1000;
constexpr int32_t kFirstSystemWithNewLook = 0x1030;

// Host version gate, system facts, service binding and registration.
void PluginEntry()
{
    ClearObjectArrayEntries();
    const double hostVersion = Host::HostVersion();
    if (hostVersion < kFirstSupportedHostVersion)
        return;
    int32_t systemVersion = 0;
    const bool answered = Host::Gestalt(kSystemVersionSelector, &systemVersion);
    g_RunningOnOS_X = answered && systemVersion >= kFirstModernSystem;
    gPantherOrNewer = answered && systemVersion >= kFirstSystemWithNewLook;
    g_DoubleClickTime = Host::GetDblTime();
    // Without the start-up services or the containers nothing could work: stay inert.
    if (!LoadFunctionPointers() || !BindContainerEntries())
        return;
    AdaptControlToHostVersion(hostVersion);
    RegisterTreeViewClasses();
}

} // namespace

extern "C" __attribute__((visibility("default"))) void PluginMain(PluginResolver resolver)
{
    try {
        gResolver = resolver;
        if (auto registerVersion =
                reinterpret_cast<PluginRegisterPluginVersionFn>(resolver ? resolver("RegisterPluginVersion") : nullptr))
            registerVersion(PLUGIN_INTERFACE_VERSION);
        PluginEntry();
    } catch (...) {
        // Nothing may unwind into the host; a library that failed to start stays inert.
    }
}
