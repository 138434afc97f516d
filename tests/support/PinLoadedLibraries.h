// Keeps every loaded shared library in memory until the test program exits.
#pragma once

#include <dlfcn.h>
#include <link.h>

namespace velquora::test {

// The OpenGL driver unloads its libraries when the display connection closes, after
// which LeakSanitizer can no longer tell their still-referenced memory from a leak of
// ours. Pinning every loaded library keeps them, and their globals, until exit.
inline void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

}  // namespace velquora::test
