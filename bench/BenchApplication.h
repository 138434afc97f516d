// The one application object of the benchmark program, shared by every benchmark that needs it.
#pragma once

namespace velquora {

// Makes the program's application object on first use (texts need its font database,
// windows its event loop). False when another kind of application object exists.
bool EnsureApplication();

}  // namespace velquora
