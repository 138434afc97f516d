// The tick count and its test source, across the wrap-around.
#include "platform/TickCount.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace velquora {
namespace {

TEST(Platform, TickDifferencesSurviveTheWrapAround) {
  std::uint32_t now = 0xFFFFFF00u;
  SetTickSource([&] { return now; });
  const std::uint32_t start = TickCount();
  now += 0x200;  // wraps past zero
  EXPECT_EQ(static_cast<std::uint32_t>(TickCount() - start), 0x200u);
  SetTickSource({});
  const std::uint32_t a = TickCount();
  const std::uint32_t b = TickCount();
  EXPECT_LT(static_cast<std::uint32_t>(b - a), 1000u);
}

}  // namespace
}  // namespace velquora
