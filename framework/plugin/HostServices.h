#pragma once
class HostRuntime;

// The services of the plug-in boundary, grouped by topic, installed into each new runtime.
namespace HostServices {
// Objects, strings, registration, instances, members, events, controls and system facts.
void InstallCore(HostRuntime& runtime);
// The host's "ObjectArray", "ObjectCollection" and "Variant" classes.
void InstallContainers(HostRuntime& runtime);
// Pictures, graphics and theme colours (framework/ui).
void InstallGraphics(HostRuntime& runtime);
} // namespace HostServices
