// Pinning the loaded shared libraries: each one opened again with RTLD_NODELETE.
#include "platform/LoadedLibraries.h"

#include <dlfcn.h>
#include <link.h>

namespace velquora {

void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          // RTLD_NOLOAD: only what is loaded already; the extra reference is never closed.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

}  // namespace velquora
