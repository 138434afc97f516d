// The uniform snub coefficients: the drawn snub figure has all its edges equal.
#include "tiling/SnubCoefficients.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/Isometry.h"
#include "support/ReferenceGeometry.h"
#include "tiling/FundamentalTriangle.h"
#include "tiling/Motifs.h"

namespace velquora {
namespace {

using test::DiskDistance;

// The three edge kinds at the snub vertex W of the drawn figure: W to its images under
// vertexRotation, faceRotation and edgeHalfTurn.
struct EdgeKinds {
  double vertex, face, halfTurn;
  double Spread() const {
    const double longest = std::max({vertex, face, halfTurn});
    const double shortest = std::min({vertex, face, halfTurn});
    return (longest - shortest) / shortest;
  }
};

EdgeKinds SnubEdges(int p, int q, const std::array<double, 3>& solved) {
  Vector<double> coefficients(3);
  for (int k = 0; k < 3; ++k) coefficients[k] = solved[k];
  TilingFrame frame;
  BuildFrameRotations(p, q, frame);
  BuildHalfTurnGenerators(frame);
  BuildFrameTriangle(frame);
  const std::optional<Motif> snub = BuildSnubMotif(frame, coefficients, 0);
  EXPECT_TRUE(snub);
  if (!snub) return {};
  const Point w = snub->points[0];
  return {DiskDistance(w, snub->points[1]), DiskDistance(w, snub->points[4]),
          DiskDistance(w, Apply(frame.edgeHalfTurn, w))};
}

TEST(UniformSnubCoefficients, DrawASnubFigureWithAllEdgesEqual) {
  const struct {
    int p, q;
  } pairs[] = {{7, 3}, {4, 5}, {3, 8}, {4, 8}, {12, 12}, {50, 50}, {3, 100}, {100, 3}};
  for (const auto& k : pairs) {
    const std::optional<std::array<double, 3>> c = UniformSnubCoefficients(k.p, k.q);
    ASSERT_TRUE(c) << k.p << "," << k.q;
    ASSERT_EQ(c->size(), 3u);
    const EdgeKinds e = SnubEdges(k.p, k.q, *c);
    EXPECT_LT(e.Spread(), 1e-9) << "{" << k.p << "," << k.q << "} edges " << e.vertex << " "
                                << e.face << " " << e.halfTurn;
  }
}

TEST(UniformSnubCoefficients, OfAPairThatIsNotHyperbolicAreNone) {
  for (const int p : {2, 3, 4, 6}) {
    EXPECT_FALSE(UniformSnubCoefficients(p, 12 / p)) << p;  // {3,4}: spherical, {4,3}, ...
  }
}

}  // namespace
}  // namespace velquora
