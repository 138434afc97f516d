// Test main: texts, windows and OpenGL contexts need an application object.
#include <dlfcn.h>
#include <link.h>

#include <gtest/gtest.h>

#include <QApplication>

namespace {

// The OpenGL driver unloads its libraries when the display connection closes, after
// which LeakSanitizer can no longer tell its still-referenced memory from a leak of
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
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  PinLoadedLibraries();
  return result;
}
