// Entry point of the tree-view plug-in; the host calls it once after loading the library.
extern "C" __attribute__((visibility("default"))) void PluginMain(void*) {}
