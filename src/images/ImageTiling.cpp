// The fold of a disk point into the picture's region, and the picture point and colour it gives.
#include "images/ImageTiling.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tiling/FundamentalTriangle.h"

namespace velquora {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;
// Steps of the fold in all; each moves the point at least one region nearer the centre,
// so only points a hair from the rim (hundreds of regions out) could use them up.
constexpr int kFoldStepLimit = 1000;
// Where two corners of a face lie equally near V, the nearest one's angle is off the
// half-way mark by rounding alone: far less than this, in turns of the face.
constexpr double kCornerTieTolerance = 1e-7;

Point Polar(double angle) {
  return {std::cos(angle), std::sin(angle)};
}

// The circle orthogonal to the unit circle that crosses the real axis at right angles at
// x (0 < x < 1): centre (1 + x^2) / 2x, radius (1 - x^2) / 2x.
void SideThrough(double x, ImageTiling& t) {
  t.sideCentre = {(1.0 + x * x) / (2.0 * x), 0.0};
  t.sideRadius = (1.0 - x * x) / (2.0 * x);
}

// C moved to the centre, then turned: the face's frame.
Point ToFaceFrame(const ImageTiling& t, Point z) {
  const Point c = t.faceCentre;
  return (z - c) / (Point{1.0, 0.0} - Conj(c) * z) * t.faceTurn;
}

bool BeyondSide(const ImageTiling& t, Point w) {
  return ModulusSquared(w - t.sideCentre) < t.sideRadius * t.sideRadius;
}

Point AcrossSide(const ImageTiling& t, Point w) {
  return t.sideCentre + Point{t.sideRadius * t.sideRadius, 0.0} / Conj(w - t.sideCentre);
}

// The fold by turns about V, the mirror in the real axis and the side MC, with V carried
// along by the same steps.
std::optional<TriangleRest> FoldIntoTriangle(const ImageTiling& t, Point z) {
  TriangleRest f{z};
  for (int step = 0; step < kFoldStepLimit; ++step) {
    // The turn about V to the sector around the real axis, then the mirror in it.
    const double k = std::round(std::atan2(f.point.im, f.point.re) / t.sectorAngle);
    if (k != 0.0) {
      const Point turn = Polar(-k * t.sectorAngle);
      f.point = f.point * turn;
      f.origin = f.origin * turn;
    }
    if (f.point.im < 0.0) {
      f.point = Conj(f.point);
      f.origin = Conj(f.origin);
      f.odd = !f.odd;
    }
    if (!BeyondSide(t, f.point)) return f;
    f.point = AcrossSide(t, f.point);
    f.origin = AcrossSide(t, f.origin);
    f.odd = !f.odd;
  }
  return std::nullopt;
}

// Face: the face holding z gets the whole picture, turned so that the picture's corner
// V goes to the face's corner nearest the tiling's centre V, by a turn alone. The fold
// took that face onto the central one and V to `origin`; the nearest corner is the one
// whose angle about C is nearest origin's. A face the ray from V halves has two such
// corners; the one counter-clockwise of the other, seen from V, wins, so that every
// pixel of the face agrees.
Point IntoFace(const ImageTiling& t, const TriangleRest& f) {
  const Point o = ToFaceFrame(t, f.origin);
  const double steps = (std::atan2(o.im, o.re) - t.cornerAngle) / t.faceAngle;
  double k = std::round(steps);
  if (std::fabs(steps - std::floor(steps) - 0.5) < kCornerTieTolerance) {
    const double lo = std::floor(steps);
    const Point a = Polar(t.cornerAngle + lo * t.faceAngle) - o;
    const Point b = Polar(t.cornerAngle + (lo + 1.0) * t.faceAngle) - o;
    const bool hiCounterClockwise = (a.re * b.im - a.im * b.re > 0.0) != f.odd;
    k = hiCounterClockwise ? lo + 1.0 : lo;
  }
  Point u = ToFaceFrame(t, f.point) * Polar(-k * t.faceAngle);
  // An odd fold: the mirror of the face in its line through C and V makes it a turn.
  if (f.odd) u = Polar(2.0 * t.cornerAngle) * Conj(u);
  return u;
}

}  // namespace

std::optional<ImageTiling> MakeImageTiling(int p, int q, int mapping,
                                           const ImagePlacement& placement, Color outside) {
  const std::optional<Vector<Point>> triangle = BuildFundamentalTriangle(p, q);
  if (!triangle || mapping < kImageMappingTriangle || mapping > kImageMappingFace) {
    return std::nullopt;
  }
  const Point m = (*triangle)[kTriangleEdgeMidpoint];
  const Point c = (*triangle)[kTriangleFaceCentre];
  ImageTiling t;
  t.mapping = mapping;
  t.outside = outside;
  t.sectorAngle = 2.0 * kPi / q;
  SideThrough(m.re, t);
  if (mapping == kImageMappingFace) {
    t.faceCentre = c;
    const Point mMoved = ToFaceFrame(t, m);
    const double inradius = std::sqrt(ModulusSquared(mMoved));
    t.faceTurn = Conj(mMoved) * (1.0 / inradius);
    t.faceAngle = 2.0 * kPi / p;
    const Point corner = ToFaceFrame(t, (*triangle)[kTriangleVertex]);
    t.cornerAngle = std::atan2(corner.im, corner.re);
    t.regionCentre = {0.0, 0.0};
    t.regionRadius = inradius;
  } else {
    // The triangle V, M, C, or with its mirror image the triangle V, conj C, C.
    const Point corner = mapping == kImageMappingTriangle ? m : Conj(c);
    t.regionCentre = (corner + c) * (1.0 / 3.0);
    t.regionRadius = std::max({std::sqrt(ModulusSquared(t.regionCentre)),
                               std::sqrt(ModulusSquared(corner - t.regionCentre)),
                               std::sqrt(ModulusSquared(c - t.regionCentre))});
  }
  t.pictureTurn = Polar(-placement.rotation * kDegree) * (1.0 / placement.scale);
  t.offset = placement.offset;
  return t;
}

Point RegionPointOf(const ImageTiling& t, const TriangleRest& rest) {
  if (t.mapping == kImageMappingFace) return IntoFace(t, rest);
  // One more reflection, in the real axis (a side of the triangle, inside the region),
  // leaves only rotations. Triangle keeps the mirror images.
  if (rest.odd && t.mapping == kImageMappingRotations) return Conj(rest.point);
  return rest.point;
}

std::optional<Point> RegionPointOf(const ImageTiling& t, Point z) {
  if (!(ModulusSquared(z) < 1.0)) return std::nullopt;
  const std::optional<TriangleRest> fold = FoldIntoTriangle(t, z);
  if (!fold) return std::nullopt;
  return RegionPointOf(t, *fold);
}

namespace {

// The point of the picture that the region point w of the disk point z shows.
PicturePoint PicturePointAt(const ImageTiling& t, int width, int height, Point z, Point w,
                            double footprint) {
  const Point d = ((w - t.regionCentre) * (1.0 / t.regionRadius) - t.offset) * t.pictureTurn;
  const double side = std::max(width, height);
  const double perUnit = 0.5 * side * std::sqrt(ModulusSquared(t.pictureTurn));
  return PicturePoint{0.5 * width + 0.5 * side * d.re, 0.5 * height - 0.5 * side * d.im,
                      MovedFootprint(z, w, footprint) / t.regionRadius * perUnit};
}

Color SampleAt(const ImageTiling& t, const MipPicture& picture, const PicturePoint& at) {
  const MipLevel& base = picture.levels.front();
  if (!(at.x >= 0.0 && at.x <= base.width && at.y >= 0.0 && at.y <= base.height)) {
    return t.outside;
  }
  return SampleMipPicture(picture, at.x, at.y, at.footprint, t.outside);
}

}  // namespace

std::optional<PicturePoint> PicturePointOf(const ImageTiling& t, int width, int height, Point z,
                                           double footprint) {
  const std::optional<Point> region = RegionPointOf(t, z);
  if (!region) return std::nullopt;
  return PicturePointAt(t, width, height, z, *region, footprint);
}

Color ImageColorAt(const ImageTiling& t, const MipPicture& picture, Point z, double footprint) {
  if (picture.levels.empty()) return t.outside;
  const MipLevel& base = picture.levels.front();
  if (!(ModulusSquared(z) < 1.0)) return t.outside;
  const std::optional<PicturePoint> at = PicturePointOf(t, base.width, base.height, z, footprint);
  if (!at) return MeanColor(picture, t.outside);
  return SampleAt(t, picture, *at);
}

Color ImageColorAt(const ImageTiling& t, const MipPicture& picture, Point z,
                   const TriangleRest& rest, double footprint) {
  if (picture.levels.empty()) return t.outside;
  const MipLevel& base = picture.levels.front();
  return SampleAt(t, picture,
                  PicturePointAt(t, base.width, base.height, z, RegionPointOf(t, rest), footprint));
}

double MovedFootprint(Point from, Point to, double footprint) {
  return footprint * (1.0 - ModulusSquared(to)) / (1.0 - ModulusSquared(from));
}

}  // namespace velquora
