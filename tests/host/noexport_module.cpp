// A module that exports DBSync and LibExit but no window export.
extern "C" __attribute__((visibility("default"))) void DBSync(void*, void*, void*) {}
extern "C" __attribute__((visibility("default"))) void LibExit() {}
