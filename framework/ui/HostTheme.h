#pragma once
class HostRuntime;

// The host's theme drawing for plug-in controls (scroll-bar arrows and track, list-box frame, focus
// ring, list-header, disclosure and check-box buttons), drawn with the application's QStyle.
namespace HostServices {
void InstallTheme(HostRuntime& runtime);
} // namespace HostServices
