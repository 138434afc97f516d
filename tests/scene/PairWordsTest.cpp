// The words for pairs that draw no hyperbolic tiling, checked against the angle sum of the
// fundamental triangle, π/p + π/q + π/2, which is below π only for hyperbolic pairs.
#include "scene/PairWords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velquora {
namespace {

// The geometry's kind by the triangle's angle sum, an independent test of (p - 2)(q - 2) > 4.
std::string KindByAngles(int p, int q) {
  const double excess =
      std::numbers::pi / p + std::numbers::pi / q + std::numbers::pi / 2 - std::numbers::pi;
  constexpr double kFlat = 1e-12;
  if (std::abs(excess) < kFlat) return " is Euclidean: ";
  return excess > 0 ? " is spherical: " : "";
}

TEST(PairWordsTest, NamesTheGeometryOfEveryPairUpToTwenty) {
  for (int p = 3; p <= 20; ++p) {
    for (int q = 3; q <= 20; ++q) {
      const std::optional<std::string> problem = PairProblem(p, q);
      const std::string kind = KindByAngles(p, q);
      ASSERT_EQ(problem.has_value(), !kind.empty()) << p << ", " << q;
      if (!problem) continue;
      std::string expected = "{";
      expected.append(std::to_string(p)).append(", ").append(std::to_string(q)).append("}");
      expected.append(kind).append("(p \u2212 2)(q \u2212 2) must be greater than 4");
      EXPECT_EQ(*problem, expected);
    }
  }
}

TEST(PairWordsTest, TheWordsAsTheUserReadsThem) {
  EXPECT_EQ(PairProblem(4, 4).value_or(""),
            "{4, 4} is Euclidean: (p \u2212 2)(q \u2212 2) must be greater than 4");
  EXPECT_EQ(PairProblem(3, 5).value_or(""),
            "{3, 5} is spherical: (p \u2212 2)(q \u2212 2) must be greater than 4");
  EXPECT_EQ(PairProblem(2, 7).value_or(""), "{2, 7} has no polygons: p and q must be at least 3");
  EXPECT_EQ(PairProblem(7, 0).value_or(""), "{7, 0} has no polygons: p and q must be at least 3");
  EXPECT_FALSE(PairProblem(7, 3));
  EXPECT_FALSE(PairProblem(10000, 100));
}

}  // namespace
}  // namespace velquora
