// Face regions: which regions each construction has, and that they cover the triangle and its
// mirror.
#include "tiling/FaceRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "TestCoefficients.h"
#include "schwarz/UniformSnub.h"
#include "support/ReferenceGeometry.h"

namespace velquora {
namespace {

TilingFrame Frame(int p, int q) {
  TilingFrame frame;
  BuildFrameRotations(p, q, frame);
  BuildFrameTriangle(frame);
  return frame;
}

// Angle at a of the geodesic triangle a, b, c; 0 for a triangle with a side too short to
// give one.
double Angle(Point a, Point b, Point c) {
  const double ab = test::DiskDistance(a, b), ac = test::DiskDistance(a, c),
               bc = test::DiskDistance(b, c);
  if (ab < 1e-9 || ac < 1e-9 || bc < 1e-9) return 0.0;
  const double cosine =
      (std::cosh(ab) * std::cosh(ac) - std::cosh(bc)) / (std::sinh(ab) * std::sinh(ac));
  return std::acos(std::clamp(cosine, -1.0, 1.0));
}

// Hyperbolic area of a geodesic polygon that is convex from its first corner: the sum of
// the angle defects of the fan of triangles from it (a sliver counts as nothing).
double Area(const std::vector<Point>& corners) {
  double area = 0.0;
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    const Point a = corners[0], b = corners[i], c = corners[i + 1];
    const double angles = Angle(a, b, c) + Angle(b, c, a) + Angle(c, a, b);
    if (angles > 0.0) area += std::numbers::pi - angles;
  }
  return area;
}

struct Case {
  std::string name;
  int p, q;
  std::array<double, 3> coefficients;
  bool snub;
  int mode;
  std::array<int, 4> perKind;  // regions of the vertex, edge, centre and snub kinds
};

TEST(FaceRegions, EachConstructionHasItsRegionsAndTheyFillTwoTriangles) {
  const std::vector<Case> cases = {
      {"primal", 7, 3, {1, 0, 0}, false, kFillFaces, {0, 0, 2, 0}},
      {"dual", 7, 3, {0, 0, 1}, false, kFillFaces, {2, 0, 0, 0}},
      {"[0][1][0]", 5, 4, {0, 1, 0}, false, kFillFaces, {2, 0, 2, 0}},
      {"truncated", 3, 8, {0.5, 0.5, 0}, false, kFillFaces, {2, 0, 2, 0}},
      {"runcinated", 4, 5, {0.5, 0, 0.5}, false, kFillFaces, {2, 2, 2, 0}},
      {"omnitruncated", 4, 5, {1, 1, 1}, false, kFillFaces, {2, 2, 2, 0}},
      {"tiny coefficient", 4, 5, {1, 1e-12, 0}, false, kFillFaces, {2, 0, 2, 0}},
      {"snub", 7, 3, {0.3, 0.3, 0.4}, true, kFillFaces, {1, 0, 1, 1}},
      {"triangles", 4, 5, {1, 0, 0}, false, kFillTriangles, {1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TilingFrame frame = Frame(c.p, c.q);
    DrawSettings s;
    s.fillMode = c.mode;
    s.enableSnub = c.snub;
    const std::optional<FaceRegions> built = BuildFaceRegions(
        frame, Coefficients(c.coefficients[0], c.coefficients[1], c.coefficients[2]), s);
    ASSERT_TRUE(built);
    const FaceRegions& regions = *built;
    std::array<int, 4> perKind{};
    double area = 0.0;
    for (const FaceRegion& r : regions.regions) {
      ++perKind[static_cast<std::size_t>(r.kind)];
      std::vector<Point> corners;
      for (int i = 0; i < r.count; ++i) {
        corners.push_back(
            regions.points[static_cast<std::size_t>(r.corners[static_cast<std::size_t>(i)])]);
      }
      ASSERT_GE(corners.size(), 3u);
      area += Area(corners);
    }
    EXPECT_EQ(perKind, c.perKind);
    // The rotated copies carry the triangle; the regions of one copy fill it and its
    // mirror image: twice the triangle's angle defect.
    const double triangle = std::numbers::pi / 2 - std::numbers::pi / c.p - std::numbers::pi / c.q;
    EXPECT_NEAR(area, 2 * triangle, 1e-9);
  }
}

TEST(FaceRegions, TheUniformSnubsFacesAreRegularAndTheOtherHandIsTheMirrorImage) {
  const TilingFrame frame = Frame(7, 3);
  SchwarzTriangle polygon;
  static_cast<Vector<Point>&>(polygon) = frame.fundamentalTriangle;
  const std::optional<Vector<double>> solved = SolveUniformSnub(polygon);
  ASSERT_TRUE(solved);
  const Vector<double>& k = *solved;
  DrawSettings s;
  s.fillMode = kFillFaces;
  s.enableSnub = true;
  const std::optional<FaceRegions> rightHand = BuildFaceRegions(frame, k, s);
  s.snubParity = 1;
  const std::optional<FaceRegions> leftHand = BuildFaceRegions(frame, k, s);
  ASSERT_TRUE(rightHand);
  ASSERT_TRUE(leftHand);
  const FaceRegions& right = *rightHand;
  const FaceRegions& left = *leftHand;
  ASSERT_EQ(right.regions.size(), left.regions.size());
  double edge = -1;
  for (std::size_t j = 0; j < right.regions.size(); ++j) {
    const FaceRegion& r = right.regions[j];
    for (int i = 0; i < r.count; ++i) {
      const Point a =
          right.points[static_cast<std::size_t>(r.corners[static_cast<std::size_t>(i)])];
      const Point b = left.points[static_cast<std::size_t>(
          left.regions[j].corners[static_cast<std::size_t>(i)])];
      EXPECT_NEAR(a.re, b.re, 1e-15);
      EXPECT_NEAR(a.im, -b.im, 1e-15);
    }
    if (r.kind != FaceKind::SnubTriangle) continue;
    // All three sides of the snub triangle are edges of the uniform snub (as uniform as
    // the solved coefficients make it).
    for (int i = 0; i < 3; ++i) {
      const Point a =
          right.points[static_cast<std::size_t>(r.corners[static_cast<std::size_t>(i)])];
      const Point b =
          right.points[static_cast<std::size_t>(r.corners[static_cast<std::size_t>((i + 1) % 3)])];
      const double d = test::DiskDistance(a, b);
      if (edge < 0) edge = d;
      EXPECT_NEAR(d, edge, 2e-3 * edge);
    }
  }
  EXPECT_GT(edge, 0);
}

TEST(FaceRegions, NoRegionsWithoutAFillOrAWythoffPoint) {
  const TilingFrame frame = Frame(7, 3);
  DrawSettings s;
  EXPECT_FALSE(BuildFaceRegions(frame, Coefficients(1, 1, 1), s));
  s.fillMode = kFillFaces;
  EXPECT_FALSE(BuildFaceRegions(frame, Coefficients(0, 0, 0), s));
}

}  // namespace
}  // namespace velquora
