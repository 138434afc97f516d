// The models' maps, Jacobians and rims as the per-pixel renderer reads them.
#include "pixels/PixelModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velquora {

namespace {

// Singular values closer than this share of the larger are taken for equal: rounding of
// a conformal map's Jacobian, far below a pixel's share of any line.
constexpr double kEvenStretch = 1e-12;
// A point off the centre where every model that is not conformal stretches directions
// unevenly (the radial ones, Klein's among them, are even at the centre alone).
constexpr Point kConformalProbe{0.3, 0.2};

}  // namespace

bool LocalStretch::Even() const {
  return most - least <= kEvenStretch * most;
}

double LocalStretch::Along(Point u) const {
  // J^-T = [yy -yx; -xy xx] / det: the length of J^-T u over |u|, inverted.
  const Jacobian& j = jacobian;
  const double det = j.xx * j.yy - j.xy * j.yx;
  const Point v{j.yy * u.re - j.yx * u.im, -j.xy * u.re + j.xx * u.im};
  return std::fabs(det) * std::hypot(u.re, u.im) / std::hypot(v.re, v.im);
}

LocalStretch StretchOf(const Jacobian& j) {
  // J splits into a similarity (e, h) and an anti-similarity (f, g); its singular values
  // are the sum and the difference of their sizes.
  const double e = 0.5 * (j.xx + j.yy), f = 0.5 * (j.xx - j.yy);
  const double g = 0.5 * (j.yx + j.xy), h = 0.5 * (j.yx - j.xy);
  const double similar = std::hypot(e, h), reversed = std::hypot(f, g);
  return {j, std::fabs(similar - reversed), similar + reversed};
}

PixelModel::PixelModel(int model) : map_(&ModelFor(model)), region_(map_->region()) {
  conformal_ = StretchAt(kConformalProbe).Even();
}

std::optional<Point> PixelModel::ToDisk(Point modelPoint) const {
  return map_->inverse(modelPoint);
}

LocalStretch PixelModel::StretchAt(Point disk) const {
  return StretchOf(map_->jacobian(disk));
}

double PixelModel::Stretch(Point disk, Point u) const {
  return StretchAt(disk).Along(u);
}

double PixelModel::LeastStretch(Point disk) const {
  return StretchAt(disk).least;
}

double PixelModel::RimDistance(Point w) const {
  const double x = std::fabs(w.re), y = std::fabs(w.im), size = region_.size;
  switch (region_.shape) {
    case RegionShape::kDisk:
    case RegionShape::kOutsideDisk:
      return std::fabs(std::hypot(w.re, w.im) - size);
    case RegionShape::kAnnulus: {
      const double r = std::hypot(w.re, w.im);
      return std::min(std::fabs(r - size), std::fabs(r - region_.inner));
    }
    case RegionShape::kSquare:
      if (x <= size && y <= size) return size - std::max(x, y);
      return std::hypot(std::max(x - size, 0.0), std::max(y - size, 0.0));
    case RegionShape::kHalfPlane:
      return std::fabs(w.im - size);
    case RegionShape::kBand:
      return std::fabs(y - size);
    case RegionShape::kSlitPlane:
      return x >= size ? y : std::hypot(x - size, y);
    case RegionShape::kPlane:
      break;
  }
  return std::numeric_limits<double>::infinity();
}

}  // namespace velquora
