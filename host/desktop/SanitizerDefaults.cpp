// Defaults for the sanitizer builds of the host (they change nothing in
// other builds). The system's D-Bus library, which SDL's window code
// loads, keeps one small buffer for the life of the process and never frees
// it; the leak checker would otherwise fail every windowed run on it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
