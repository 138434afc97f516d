// Keeping every loaded shared library in memory until the process exits.
#pragma once

namespace velquora {

// Mesa unloads its OpenGL driver when the display connection closes, before the exit
// handlers run; LeakSanitizer then finds the driver's few still-referenced blocks
// unreachable and cannot even name the module they came from. Pinned (RTLD_NODELETE), the
// driver and its globals stay until exit, and only real leaks are reported. Only the
// sanitizer build calls it: a user's run has no leak check to mislead.
void PinLoadedLibraries();

}  // namespace velquora
