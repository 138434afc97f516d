// The group walk: its stops, its first pass, no repeated vertex, completeness, nearest.
#include "tiling/EnumerateGroup.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "IndependentTiling.h"
#include "ReferenceEnumeration.h"
#include "geometry/Isometry.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {
namespace {

// Bound on the distance of an element's b from the origin. The start is exempt from it: a walk
// keeps its start even when that lies farther out.
constexpr double kRadius = 0.9999;
constexpr double kTolerance = 1e-4;

struct Walk {
  int n = 0;
  Vector<Isometry> elements;
  Isometry nearest;
  // The walk writes to the pattern it is given, so the array is kept here for tests to see whether
  // it was expanded.
  Vector<int> faceSizes;
};

// Walks the {p, q} tiling with its q half-turns. The face and back-edge patterns have one entry
// each and are repeated q times, which must come to the number of generators. The back-edge code
// -1 is ~0, the complement of edge 0. The elements need room for maxCount before the call, or the
// walk gives nothing.
Walk RunWalk(int p, int q, const Isometry& start, int maxCount, int maxPasses = 1000,
             double radius = kRadius) {
  TilingFrame f;
  BuildFrameRotations(p, q, f);
  BuildHalfTurnGenerators(f);
  Walk w;
  w.faceSizes = Vector<int>(1);
  w.faceSizes[0] = p;
  Vector<int> back(1);
  back[0] = -1;
  w.elements = Vector<Isometry>(maxCount);
  const WalkResult walk =
      EnumerateGroup({start, q, q, maxCount, maxPasses, radius, kTolerance}, f.halfTurnGenerators,
                     w.faceSizes, back, Vector<int>(maxCount), w.elements);
  w.nearest = walk.nearest;
  w.n = walk.count;
  return w;
}

// Bit for bit: the signs of zeros count too.
bool Same(const Isometry& a, const Isometry& b) {
  // Comparing with == would take 0.0 and -0.0 for equal and a NaN for different from itself; the
  // bit patterns do neither.
  auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  return bits(a.a.re) == bits(b.a.re) && bits(a.a.im) == bits(b.a.im) &&
         bits(a.b.re) == bits(b.b.re) && bits(a.b.im) == bits(b.b.im) &&
         a.orientation == b.orientation;
}

// A view whose b lies hypot(0.55, 0.3) = 0.626 from the centre, far enough out that a walk from it
// can find an element nearer the centre than its start.
Isometry OffCentreView() {
  Isometry view = Rotation(0.4);
  view.b = {0.55, -0.3};
  return view;
}

// The start takes the only place there is, yet the one-entry face pattern must still have grown to
// the three edges at a vertex.
TEST(EnumerateGroup, MaxCountOneGivesTheStartOnly) {
  const Isometry start = OffCentreView();
  const Walk w = RunWalk(7, 3, start, 1);
  EXPECT_EQ(w.n, 1);
  EXPECT_TRUE(Same(w.elements[0], start));
  EXPECT_TRUE(Same(w.nearest, start));
  EXPECT_EQ(w.faceSizes.count, 3);  // expanded
}

// Either limit at zero ends the call before the patterns are expanded, but the nearest element
// must still be set, to the start.
TEST(EnumerateGroup, NoCountOrNoPassesGivesNothing) {
  const Isometry start = OffCentreView();
  for (const auto& [maxCount, maxPasses] : {std::pair{0, 1000}, std::pair{50, 0}}) {
    const Walk w = RunWalk(7, 3, start, maxCount, maxPasses);
    EXPECT_EQ(w.n, 0);
    EXPECT_TRUE(Same(w.nearest, start));
    EXPECT_EQ(w.faceSizes.count, 1);  // left as it was
  }
}

TEST(EnumerateGroup, FirstPassMakesTheThreeNeighboursInEdgeOrder) {
  const Walk w = RunWalk(7, 3, IdentityIsometry, 100, 1);
  ASSERT_EQ(w.n, 4);
  TilingFrame f;
  BuildFrameRotations(7, 3, f);
  // The start is element 0, so the neighbour across edge i is element i + 1. The three lie at
  // angles 0, 120 and 240 degrees, all at the distance tanhEdge.
  for (int i = 0; i < 3; ++i) {
    const double angle = 2 * std::numbers::pi * i / 3;
    EXPECT_NEAR(w.elements[i + 1].b.re, f.tanhEdge * std::cos(angle), 1e-12);
    EXPECT_NEAR(w.elements[i + 1].b.im, f.tanhEdge * std::sin(angle), 1e-12);
  }
  // The second pass: each neighbour has two open edges; the faces between them are
  // still open, so all six make new vertices.
  EXPECT_EQ(RunWalk(7, 3, IdentityIsometry, 100, 2).n, 10);
}

struct PairCase {
  int p, q;
};

class WholeTiling : public ::testing::TestWithParam<PairCase> {};

// Every vertex of the tiling inside radius 0.99 occurs exactly once, checked against an
// orbit computed by reflections.
TEST_P(WholeTiling, FindsEveryVertexInsideOnceAndNothingOutside) {
  const auto [p, q] = GetParam();
  const Walk w = RunWalk(p, q, IdentityIsometry, 200000);
  ASSERT_GT(w.n, 1);
  ASSERT_LT(w.n, 200000);  // stopped by the radius, not by the count
  std::vector<std::complex<double>> inside;
  for (int i = 0; i < w.n; ++i) {
    const Point b = w.elements[i].b;
    ASSERT_LT(std::hypot(b.re, b.im), kRadius) << i;
    // Only vertices inside 0.99 are compared with the orbit, well short of where the walk itself
    // stops at 0.9999. The smaller set also matters for the pairwise check below, whose cost grows
    // with its square.
    if (std::hypot(b.re, b.im) < 0.99) inside.emplace_back(b.re, b.im);
  }
  // Pairwise: no two images of the origin coincide.
  for (std::size_t i = 0; i < inside.size(); ++i) {
    for (std::size_t j = i + 1; j < inside.size(); ++j) {
      ASSERT_GT(std::abs(inside[i] - inside[j]), 1e-7) << i << " " << j;
    }
  }
  const std::vector<std::complex<double>> expected = test::TilingVertices(p, q, 0.99);
  EXPECT_EQ(inside.size(), expected.size());
  // Insert answers false for a point the set already has. With the sizes equal and no two found
  // vertices coinciding, finding every expected one in the set means that both lists hold the same
  // vertices.
  test::PointSet found(1e-9);
  for (const auto& z : inside) found.Insert(z);
  for (const auto& z : expected) EXPECT_FALSE(found.Insert(z)) << z;
}

// All pairs are hyperbolic, that is (p - 2)(q - 2) > 4: {7,3} gives 5, {4,5} gives 6. Two pairs
// also come with their duals, {3,7} and {5,4}.
INSTANTIATE_TEST_SUITE_P(Pairs, WholeTiling,
                         ::testing::Values(PairCase{7, 3}, PairCase{3, 7}, PairCase{4, 5},
                                           PairCase{5, 4}, PairCase{6, 6}, PairCase{8, 3}));

TEST(EnumerateGroup, EveryElementStaysInsideTheRadius) {
  for (const double radius : {0.5, 0.9, 0.97}) {
    const Walk w = RunWalk(7, 3, OffCentreView(), 5000, 1000, radius);
    // Counting begins at 1 because the start is kept wherever it is: for the radius 0.5 it lies
    // outside, at 0.626.
    for (int i = 1; i < w.n; ++i) {
      EXPECT_LT(std::hypot(w.elements[i].b.re, w.elements[i].b.im), radius);
    }
  }
}

TEST(EnumerateGroup, NearestIsTheFirstAcceptedElementOfSmallestRadius) {
  const Isometry start = OffCentreView();
  const Walk w = RunWalk(7, 3, start, 3000);
  auto r2 = [](const Isometry& m) { return m.b.re * m.b.re + m.b.im * m.b.im; };
  // The value -1 stands for the start, which is the one to beat at first. The comparison is
  // strict, so among elements equally near the earliest found stays, and a later tie in the walk
  // must not replace it either.
  int best = -1;
  for (int i = 1; i < w.n; ++i) {
    if (r2(w.elements[i]) < (best < 0 ? r2(start) : r2(w.elements[best]))) best = i;
  }
  ASSERT_GT(best, 0);
  EXPECT_TRUE(Same(w.nearest, w.elements[best]));
  EXPECT_LT(r2(w.nearest), r2(start));
  // The nearest element shows the same tiling: its vertices are the start's.
  EXPECT_LT(std::hypot(w.nearest.b.re, w.nearest.b.im), 0.2);
}

// The start is already at the centre, so no element can be strictly nearer and the start must come
// back unchanged, bit for bit, although more than 100 elements are visited.
TEST(EnumerateGroup, NearestStaysTheStartAtTheCentre) {
  Isometry start = Rotation(0.3);
  const Walk w = RunWalk(7, 3, start, 500);
  EXPECT_GT(w.n, 100);
  EXPECT_TRUE(Same(w.nearest, start));
}

TEST(EnumerateGroup, OddParityTagsKeepElementsFromBeingNearest) {
  TilingFrame f;
  BuildFrameRotations(7, 3, f);
  BuildHalfTurnGenerators(f);
  Vector<int> faces(1), back(1);
  faces[0] = 7;
  back[0] = -1;
  Vector<Isometry> elements(400);
  Vector<int> tags(400);
  // The tags are 1, 3, 5 up to 799: all odd but all different, so it has to be the parity that
  // bars an element, not one particular value.
  for (int i = 0; i < 400; ++i) tags[i] = 2 * i + 1;
  Isometry nearest;
  const Isometry start = OffCentreView();
  const WalkResult walk = EnumerateGroup({start, 3, 3, 400, 1000, kRadius, kTolerance},
                                         f.halfTurnGenerators, faces, back, tags, elements);
  nearest = walk.nearest;
  const int n = walk.count;
  // The tags bear only on the choice of the nearest element; the walk itself still fills all 400
  // places.
  EXPECT_EQ(n, 400);
  EXPECT_TRUE(Same(nearest, start));
  EXPECT_EQ(tags[0], 1);  // the tags are only read
}

// The same vertices from orientation-reversing generators (mirrors in the perpendicular
// bisectors of the edges at V), whose new nodes visit their edges the other way round:
// back-edge codes >= 0, sign -1.
TEST(EnumerateGroup, ReversingGeneratorsFlipTheDirectionOfNewNodes) {
  TilingFrame f;
  BuildFrameRotations(7, 3, f);
  BuildHalfTurnGenerators(f);
  // Read from the right, the bisector moves the midpoint of edge 0 to the centre, mirrors in the
  // imaginary axis, z to -conj(z), and moves back. The result swaps the vertex at the centre with
  // its neighbour along edge 0.
  const Isometry toMidpoint{{1, 0}, {f.tanhHalfEdge, 0}, 1};
  const Isometry mirrorImaginaryAxis{{-1, 0}, {0, 0}, -1};
  const Isometry bisector = Compose(toMidpoint, Compose(mirrorImaginaryAxis, Inverse(toMidpoint)));
  Vector<Isometry> mirrors(3);
  for (int i = 0; i < 3; ++i) {
    const Isometry r = Power(f.vertexRotation, i);
    // Turning back by i steps, mirroring and turning forward again carries the mirror of edge 0
    // over to edge i, so the generators are in edge order as the half-turns are.
    mirrors[i] = Compose(r, Compose(bisector, Inverse(r)));
  }
  Vector<int> faces(1), back(1);
  faces[0] = 7;
  // A mirror undoes itself, so a new node gets back to its parent by the same edge, as with a
  // half-turn. The code is 0 here instead of ~0 because the mirror reverses the order in which the
  // node's edges follow each other.
  back[0] = 0;
  Vector<Isometry> elements(20000);
  Isometry nearest;
  // The walk's radius is the same 0.99 as that of the expected list, so the counts can be compared
  // directly, with no filtering.
  const WalkResult walk = EnumerateGroup({IdentityIsometry, 3, 3, 20000, 1000, 0.99, kTolerance},
                                         mirrors, faces, back, Vector<int>(20000), elements);
  nearest = walk.nearest;
  const int n = walk.count;
  ASSERT_LT(n, 20000);
  const auto expected = test::TilingVertices(7, 3, 0.99);
  EXPECT_EQ(static_cast<std::size_t>(n), expected.size());
  test::PointSet found(1e-9);
  // Every insertion has to be new, which shows that no vertex repeats; the expected ones then have
  // to be there already, which shows that none is missing.
  for (int i = 0; i < n; ++i) EXPECT_TRUE(found.Insert({elements[i].b.re, elements[i].b.im}));
  for (const auto& z : expected) EXPECT_FALSE(found.Insert(z));

  // And element for element as the plain walk finds them.
  std::vector<Isometry> reference;
  Isometry referenceNearest;
  const Isometry start = OffCentreView();
  // The first walk expanded its patterns to three entries. Passing those again with a repeat of 3
  // would stand for 9 generators instead of 3 and be refused, so this walk gets fresh ones.
  Vector<int> faces2(1), back2(1);
  faces2[0] = 7;
  back2[0] = 0;
  const WalkResult secondWalk =
      EnumerateGroup({start, 3, 3, 20000, 1000, kRadius, kTolerance}, mirrors, faces2, back2,
                     Vector<int>(20000), elements);
  nearest = secondWalk.nearest;
  const int m = secondWalk.count;
  const WalkResult referenceWalk =
      test::ReferenceEnumerate({start, 3, 3, 20000, 1000, kRadius, kTolerance}, mirrors, {7},
                                  {0}, std::vector<int>(20000, 0), reference);
  referenceNearest = referenceWalk.nearest;
  const int r = referenceWalk.count;
  // The counts are settled first, so that the loop below reads only elements that both walks made.
  ASSERT_EQ(m, r);
  for (int i = 0; i < m; ++i) ASSERT_TRUE(Same(elements[i], reference[i])) << i;
  EXPECT_TRUE(Same(nearest, referenceNearest));
}

// The period of the patterns can be the whole table: {7, 7, 7} with back edges
// ~0, ~1, ~2 and repeat 1 is the renderer's {7} with {-1} repeated 3 times.
TEST(EnumerateGroup, ExpandedPatternsEqualAFullTable) {
  const Walk reference = RunWalk(7, 3, OffCentreView(), 2000);
  TilingFrame f;
  BuildFrameRotations(7, 3, f);
  BuildHalfTurnGenerators(f);
  Vector<int> faces(3), back(3);
  for (int i = 0; i < 3; ++i) {
    faces[i] = 7;
    // The complement of i is -1 - i, so the codes are -1, -2 and -3: each edge leads back by
    // itself, with the direction kept. Three entries with a repeat of 1 again match the three
    // generators.
    back[i] = ~i;
  }
  Vector<Isometry> elements(2000);
  Isometry nearest;
  const WalkResult walk =
      EnumerateGroup({OffCentreView(), 3, 1, 2000, 1000, kRadius, kTolerance}, f.halfTurnGenerators,
                     faces, back, Vector<int>(2000), elements);
  nearest = walk.nearest;
  const int n = walk.count;
  ASSERT_EQ(n, reference.n);
  for (int i = 0; i < n; ++i) EXPECT_TRUE(Same(elements[i], reference.elements[i])) << i;
  EXPECT_TRUE(Same(nearest, reference.nearest));
}

// A generator that does not move the centre is a pure rotation: its candidates are
// accepted although they repeat their parent.
TEST(EnumerateGroup, IdentityGeneratorsRepeatElements) {
  // With the identity as generator, each candidate falls exactly on its parent. A walk that
  // dropped such candidates as duplicates would end with the start alone.
  Vector<Isometry> generators(2);
  generators[0] = IdentityIsometry;
  generators[1] = IdentityIsometry;
  Vector<int> faces(1), back(1);
  faces[0] = 5;
  back[0] = -1;
  Vector<Isometry> elements(50);
  Isometry nearest;
  const Isometry start = OffCentreView();
  const WalkResult walk = EnumerateGroup({start, 2, 2, 50, 1000, kRadius, kTolerance}, generators,
                                         faces, back, Vector<int>(50), elements);
  nearest = walk.nearest;
  const int n = walk.count;
  // Both edges of the start make a copy of it; the face walks close the rest.
  EXPECT_GE(n, 3);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(elements[i].b.re, start.b.re, 1e-12);
    EXPECT_NEAR(elements[i].b.im, start.b.im, 1e-12);
  }
  EXPECT_TRUE(Same(nearest, start));  // never strictly nearer
}

TEST(EnumerateGroup, InconsistentArgumentsGiveNothing) {
  TilingFrame f;
  BuildFrameRotations(7, 3, f);
  BuildHalfTurnGenerators(f);
  Vector<int> faces(1), back(1);
  faces[0] = 7;
  back[0] = -1;
  Vector<Isometry> elements(10);
  // generatorCount does not match the patterns times repeat.
  EXPECT_EQ(EnumerateGroup({IdentityIsometry, 3, 2, 10, 10, kRadius, kTolerance},
                           f.halfTurnGenerators, faces, back, Vector<int>(10), elements)
                .count,
            0);
  // A back edge outside the generators.
  back[0] = 5;
  EXPECT_EQ(EnumerateGroup({IdentityIsometry, 3, 3, 10, 10, kRadius, kTolerance},
                           f.halfTurnGenerators, faces, back, Vector<int>(10), elements)
                .count,
            0);
  // The valid code is put back, so that the missing room is the only thing wrong in the next call.
  back[0] = -1;
  // Room for fewer elements than maxCount.
  EXPECT_EQ(EnumerateGroup({IdentityIsometry, 3, 3, 11, 10, kRadius, kTolerance},
                           f.halfTurnGenerators, faces, back, Vector<int>(11), elements)
                .count,
            0);
}

// Both walks have a limit of 200000 elements. The first must end by itself before reaching it; the
// second only has to return with at least its start.
TEST(EnumerateGroup, HugeFacesAndManyGeneratorsStayBounded) {
  const Walk w = RunWalk(10000, 100, IdentityIsometry, 200000);
  EXPECT_GE(w.n, 1);
  EXPECT_LT(w.n, 200000);
  const Walk narrow = RunWalk(3, 100, IdentityIsometry, 200000);
  EXPECT_GE(narrow.n, 1);
}

struct ReferenceCase {
  int p, q, maxCount, maxPasses;
  double radius, tolerance;
  int viewIndex;
};

// Four starts: the centre; a point 0.626 out; a view that reverses orientation at hypot(0.93, 0.3)
// = 0.977; and one at 0.999, close to the rim, where rounding weighs most and few neighbours lie
// farther in.
Isometry ReferenceView(int i) {
  switch (i) {
    case 0:
      return IdentityIsometry;
    case 1:
      return OffCentreView();
    case 2: {
      Isometry v = Rotation(-2.1);
      v.b = {-0.93, 0.3};
      v.orientation = -1;
      return v;
    }
    default: {
      Isometry v = Rotation(0.01);
      v.b = {0.0, 0.999};
      return v;
    }
  }
}

class AgainstReference : public ::testing::TestWithParam<ReferenceCase> {};

// The arena walk, with its shortcuts, gives the elements and the nearest element of a
// plain implementation bit for bit.
TEST_P(AgainstReference, GivesTheSameElementsBitForBit) {
  const ReferenceCase c = GetParam();
  const Isometry start = ReferenceView(c.viewIndex);
  TilingFrame f;
  BuildFrameRotations(c.p, c.q, f);
  BuildHalfTurnGenerators(f);
  Vector<int> faces(1), back(1);
  faces[0] = c.p;
  back[0] = -1;
  Vector<Isometry> elements(c.maxCount);
  Vector<int> tags(c.maxCount);
  std::vector<int> referenceTags(static_cast<std::size_t>(c.maxCount), 0);
  for (int i = 0; i < c.maxCount; ++i) {
    // Elements 3, 10, 17 and so on are barred from being nearest. Both walks get the same tags,
    // since a difference there could change the nearest element without any difference in the
    // walk.
    tags[i] = i % 7 == 3 ? 1 : 0;  // some elements may not become nearest
    referenceTags[static_cast<std::size_t>(i)] = tags[i];
  }
  Isometry nearest;
  const WalkResult walk =
      EnumerateGroup({start, c.q, c.q, c.maxCount, c.maxPasses, c.radius, c.tolerance},
                     f.halfTurnGenerators, faces, back, tags, elements);
  nearest = walk.nearest;
  const int n = walk.count;
  std::vector<Isometry> expected;
  Isometry expectedNearest;
  const WalkResult expectedWalk =
      test::ReferenceEnumerate({start, c.q, c.q, c.maxCount, c.maxPasses, c.radius, c.tolerance},
                                  f.halfTurnGenerators, {c.p}, {-1}, referenceTags, expected);
  expectedNearest = expectedWalk.nearest;
  const int m = expectedWalk.count;
  // A differing count ends the test here, before the loop can index past the shorter list.
  ASSERT_EQ(n, m);
  for (int i = 0; i < n; ++i) {
    ASSERT_TRUE(Same(elements[i], expected[static_cast<std::size_t>(i)])) << i;
  }
  EXPECT_TRUE(Same(nearest, expectedNearest));
}

// The cases vary what may end a walk: the radius, a small count such as 5000, or a limit of 6 or 7
// passes. Two of them have a tolerance of exactly 0, and the starts range over all four views.
INSTANTIATE_TEST_SUITE_P(Cases, AgainstReference,
                         ::testing::Values(ReferenceCase{7, 3, 200000, 1000, 0.9999, 1e-4, 0},
                                           ReferenceCase{8, 3, 60000, 1000, 0.9999, 1e-4, 2},
                                           ReferenceCase{3, 8, 60000, 7, 0.9999, 1e-4, 1},
                                           ReferenceCase{5, 5, 60000, 1000, 0.9999, 1e-4, 3},
                                           ReferenceCase{6, 4, 60000, 1000, 0.9999, 1e-4, 2},
                                           // More elements than the walk makes room for
                                           // before it starts, so that its arena grows.
                                           ReferenceCase{3, 8, 700000, 1000, 0.999995, 0.0, 0},
                                           ReferenceCase{7, 3, 200000, 1000, 0.9999, 1e-4, 2},
                                           ReferenceCase{7, 3, 5000, 1000, 0.9999, 1e-4, 1},
                                           ReferenceCase{7, 3, 100000, 6, 0.9999, 1e-4, 3},
                                           ReferenceCase{4, 5, 60000, 1000, 0.9999, 1e-4, 1},
                                           ReferenceCase{3, 7, 60000, 1000, 0.9999, 1e-4, 2},
                                           ReferenceCase{5, 4, 60000, 1000, 0.999, 1e-3, 0},
                                           ReferenceCase{12, 12, 60000, 1000, 0.9999, 1e-4, 1},
                                           ReferenceCase{7, 3, 60000, 1000, 0.9999, 0.0, 1},
                                           ReferenceCase{1000, 40, 60000, 1000, 0.9999, 1e-4, 1}));

// Generators that make no tiling (half-turns with some replaced by the identity, faces
// given too small or empty): chains of edges grow longer than a face, at the start or
// after thousands of elements, and the result is still the plain walk's.
TEST(EnumerateGroup, WalksOfNoTilingGiveThePlainWalksElements) {
  struct NoTiling {
    int p, q, identities, faceSize;  // identities: bit i replaces generator i
  };
  // The identities are bit masks: 11 is binary 1011 and replaces generators 0, 1 and 3 of the
  // five, while 7 replaces all three of {7,3}. Masks of 0 keep the true half-turns and give only
  // an impossible face size: 1, 0 or -1.
  for (const NoTiling c : {NoTiling{7, 3, 1, 6}, NoTiling{7, 3, 4, 6}, NoTiling{4, 5, 1, 4},
                           NoTiling{4, 5, 11, 4}, NoTiling{5, 4, 2, 4}, NoTiling{7, 3, 0, 1},
                           NoTiling{7, 3, 0, 0}, NoTiling{7, 3, 0, -1}, NoTiling{7, 3, 7, 5}}) {
    TilingFrame f;
    BuildFrameRotations(c.p, c.q, f);
    BuildHalfTurnGenerators(f);
    Vector<Isometry> generators(c.q);
    for (int i = 0; i < c.q; ++i) {
      generators[i] = (c.identities >> i) & 1 ? IdentityIsometry : f.halfTurnGenerators[i];
    }
    constexpr int kCount = 3000;
    Vector<int> faces(1), back(1);
    faces[0] = c.faceSize;
    back[0] = -1;
    Vector<Isometry> elements(kCount);
    Vector<int> tags(kCount);
    std::vector<int> referenceTags(kCount, 0);
    for (int i = 0; i < kCount; ++i) {
      // Here elements 2, 7, 12 and so on are barred from being nearest, in both walks alike.
      tags[i] = i % 5 == 2 ? 1 : 0;
      referenceTags[static_cast<std::size_t>(i)] = tags[i];
    }
    Isometry nearest;
    const Isometry start = OffCentreView();
    // With no true tiling behind the generators, neither the expected count nor the positions can
    // be worked out separately; the plain walk, given the same arguments, is the only measure.
    const WalkResult walk = EnumerateGroup({start, c.q, c.q, kCount, 1000, 0.99, kTolerance},
                                           generators, faces, back, tags, elements);
    nearest = walk.nearest;
    const int n = walk.count;
    std::vector<Isometry> expected;
    Isometry expectedNearest;
    const WalkResult expectedWalk =
        test::ReferenceEnumerate({start, c.q, c.q, kCount, 1000, 0.99, kTolerance}, generators,
                                    {c.faceSize}, {-1}, referenceTags, expected);
    expectedNearest = expectedWalk.nearest;
    const int m = expectedWalk.count;
    ASSERT_EQ(n, m) << c.p << " " << c.q << " " << c.identities << " " << c.faceSize;
    for (int i = 0; i < n; ++i) ASSERT_TRUE(Same(elements[i], expected[i])) << i;
    EXPECT_TRUE(Same(nearest, expectedNearest));
  }
}

}  // namespace
}  // namespace velquora
