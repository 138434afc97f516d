// The test program: one application object for every window test, then GoogleTest.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include "app/Application.h"

namespace {

// The OpenGL driver unloads its libraries when the display connection closes, after
// which LeakSanitizer can no longer tell their still-referenced memory from a leak of
// ours. Pinning every loaded library keeps them, and their globals, until exit.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  velquora::Application application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  PinLoadedLibraries();
  return result;
}
