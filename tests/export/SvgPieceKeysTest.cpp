// The SVG's repeated pieces and sorted ends against a hash set and a comparison sort of old.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "export/SvgPieceKeys.h"

namespace velquora::svg {
namespace {

// Pieces whose ends come from six places a side, so that many join the same two, either way
// round, straight and curved; `spread` thousandths between places, from `origin`.
std::vector<StrokePiece> PiecesOverPlaces(int count, std::int64_t origin, std::int64_t spread,
                                          unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> place(0, 5);
  std::vector<StrokePiece> pieces;
  for (int i = 0; i < count; ++i) {
    StrokePiece p;
    p.x1 = origin + place(random) * spread;
    p.y1 = origin - place(random) * spread;
    p.x2 = origin + place(random) * spread;
    p.y2 = origin - place(random) * spread;
    p.straight = random() % 2 == 0;
    p.turn = i;  // tells the pieces apart
    pieces.push_back(p);
  }
  return pieces;
}

struct Places {
  std::int64_t origin;
  std::int64_t spread;
};
constexpr Places kPlaces[] = {
    {0, 1},                    // neighbouring thousandths
    {400000, 997},             // a picture's pixels
    {-3000000000LL, 1 << 30},  // far outside: more than one word of a key's digits
    {-(1LL << 60), 1LL << 50},
};

TEST(SvgRepeatedPieces, AreThoseAHashSetOfRoundedEndsHasSeen) {
  for (const Places& places : kPlaces) {
    std::vector<StrokePiece> pieces = PiecesOverPlaces(3000, places.origin, places.spread, 7);
    // The old way: each piece looked up as it comes, its ends in order, in a set.
    std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, bool>> seen;
    std::vector<double> expected;
    for (const StrokePiece& p : pieces) {
      auto a = std::make_pair(p.x1, p.y1), b = std::make_pair(p.x2, p.y2);
      if (b < a) std::swap(a, b);
      if (seen.insert({a.first, a.second, b.first, b.second, p.straight}).second) {
        expected.push_back(p.turn);
      }
    }
    ASSERT_LT(expected.size(), pieces.size());
    DropRepeatedPieces(pieces);
    std::vector<double> kept;
    for (const StrokePiece& p : pieces) kept.push_back(p.turn);
    EXPECT_EQ(kept, expected) << places.spread;
  }
}

TEST(SvgFirstOfEach, IsTheKeyASetHasNotSeen) {
  std::mt19937_64 random(3);
  std::vector<WordPair> keys;
  for (int i = 0; i < 4000; ++i) {
    // Few values in each word, so that many keys repeat, some only in one word.
    keys.push_back({random() % 30 * 0x9E3779B97F4A7C15ull, random() % 40});
  }
  std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
  std::vector<bool> expected;
  for (const WordPair& k : keys) expected.push_back(seen.insert({k.high, k.low}).second);
  ASSERT_LT(seen.size(), keys.size());
  EXPECT_EQ(FirstOfEach(keys), expected);
}

TEST(SvgSortedEnds, AreInTheOrderOfAComparisonSort) {
  for (const Places& places : kPlaces) {
    const std::vector<StrokePiece> pieces =
        PiecesOverPlaces(2000, places.origin, places.spread, 11);
    std::vector<PieceEnd> expected;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
      const StrokePiece& p = pieces[static_cast<std::size_t>(i)];
      expected.push_back({p.x1, p.y1, i, false});
      expected.push_back({p.x2, p.y2, i, true});
    }
    std::sort(expected.begin(), expected.end(), [](const PieceEnd& a, const PieceEnd& b) {
      return std::tie(a.x, a.y, a.piece, a.second) < std::tie(b.x, b.y, b.piece, b.second);
    });
    const std::vector<PieceEnd> ends = SortedEnds(pieces);
    ASSERT_EQ(ends.size(), expected.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
      ASSERT_EQ(std::tie(ends[i].x, ends[i].y, ends[i].piece, ends[i].second),
                std::tie(expected[i].x, expected[i].y, expected[i].piece, expected[i].second))
          << places.spread << " at " << i;
    }
  }
}

TEST(SvgSortByKey, KeepsTheOrderOfEqualKeys) {
  std::mt19937_64 random(5);
  for (const int bits : {3, 20, 64}) {
    std::vector<KeyedIndex> items;
    for (std::uint32_t i = 0; i < 5000; ++i) {
      const std::uint64_t mask = bits == 64 ? ~0ULL : (1ULL << bits) - 1;
      items.push_back({random() & mask & 0xF0F0F0F0F0F0F0F0ULL, random() & mask, i});
    }
    std::vector<KeyedIndex> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const KeyedIndex& a, const KeyedIndex& b) {
                       return std::tie(a.high, a.low) < std::tie(b.high, b.low);
                     });
    SortByKey(items);
    for (std::size_t i = 0; i < items.size(); ++i) {
      ASSERT_EQ(items[i].index, expected[i].index) << bits << " at " << i;
    }
  }
}

}  // namespace
}  // namespace velquora::svg
