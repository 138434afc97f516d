// The millisecond tick count: wraps around after about 49.7 days, like the platform's.
#pragma once

#include <cstdint>
#include <functional>

namespace velquora {

// Milliseconds since an arbitrary start, as an unsigned 32-bit value; differences
// taken as uint32_t stay right across the wrap-around.
std::uint32_t TickCount();

// Tests can drive the clock; an empty function restores the real one.
using TickSource = std::function<std::uint32_t()>;
TickSource SetTickSource(TickSource source);

}  // namespace velquora
