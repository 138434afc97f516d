// The tick count from the monotonic clock, or from a test's source.
#include "platform/TickCount.h"

#include <chrono>

namespace velquora {
namespace {
TickSource& Source() {
  static TickSource source;
  return source;
}
}  // namespace

std::uint32_t TickCount() {
  if (Source()) return Source()();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return static_cast<std::uint32_t>(ms);
}

TickSource SetTickSource(TickSource source) {
  TickSource previous = std::move(Source());
  Source() = std::move(source);
  return previous;
}

}  // namespace velquora
