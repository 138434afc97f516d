// The SVG's snapping and joining done together, the ends sorted once, against the two apart.
#include "export/SvgChains.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

namespace velquora::svg {
namespace {

auto Fields(const StrokePiece& p) {
  return std::tie(p.x1, p.y1, p.x2, p.y2, p.straight, p.cx, p.cy, p.radius, p.positive, p.turn);
}

// Lines of a lattice, each cut into pieces from one lattice point to the next, the points
// moved by up to a thousandth (so that ends snap), some pieces drawn again either way round
// and some arcs between the points: joints where two pieces continue each other, where
// lines cross, and where pieces repeat.
std::vector<StrokePiece> LatticePieces(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> jitter(0, 1);
  constexpr int kPoints = 30;
  constexpr std::int64_t kStep = 1000;
  std::vector<StrokePiece> pieces;
  for (int line = 0; line < 6; ++line) {
    for (int k = 0; k + 1 < kPoints; ++k) {
      StrokePiece p;
      const bool across = line % 2 == 1;
      const std::int64_t at = (line / 2) * 7 * kStep;
      p.x1 = across ? at + jitter(random) : k * kStep + jitter(random);
      p.y1 = across ? k * kStep + jitter(random) : at + jitter(random);
      p.x2 = across ? at + jitter(random) : (k + 1) * kStep + jitter(random);
      p.y2 = across ? (k + 1) * kStep + jitter(random) : at + jitter(random);
      if (random() % 5 == 0) {
        p.straight = false;
        p.radius = 5.0;
        p.cx = static_cast<double>(p.x1) / 1000.0;
        p.cy = static_cast<double>(p.y1) / 1000.0 + 5.0;
        p.positive = random() % 2 == 0;
        p.turn = 0.2;
      }
      pieces.push_back(p);
      if (random() % 7 == 0) pieces.push_back(random() % 2 == 0 ? p : Reversed(p));
    }
  }
  return pieces;
}

TEST(SvgSnapAndJoin, IsSnappingThenJoining) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    std::vector<StrokePiece> apart = LatticePieces(seed);
    std::vector<StrokePiece> together = apart;
    const std::size_t drawn = apart.size();
    SnapPieces(apart);
    JoinWholeEdges(apart);
    ASSERT_LT(apart.size(), drawn / 2) << seed;  // pieces were dropped and joined
    SnapAndJoin(together);
    ASSERT_EQ(together.size(), apart.size()) << seed;
    for (std::size_t i = 0; i < apart.size(); ++i) {
      EXPECT_EQ(Fields(together[i]), Fields(apart[i])) << seed << " at " << i;
    }
  }
}

}  // namespace
}  // namespace velquora::svg
