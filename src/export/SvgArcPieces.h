// A whole arc in the SVG's pixel space: the stroked piece or circle it is written as, if any.
#pragma once

#include <cmath>
#include <cstddef>

#include "export/SvgChains.h"
#include "graphics/DrawTarget.h"

namespace velquora::svg {

// An outline that FloodFill can fill has at most this many pieces; a motif pass has far
// more, and is not kept.
inline constexpr std::size_t kOutlineLimit = 64;

// Geometry is written with one scale on both axes, the mean of the two: a picture that is
// not square maps them differently by a fraction of a pixel, and one scale keeps circles
// circles (the disk, every geodesic).
inline double PixelScale(const DrawTarget& g) {
  return (std::fabs(g.scaleX) + std::fabs(g.scaleY)) * 0.5;
}
inline double PixelXOf(const DrawTarget& g, double x) {
  return x * std::copysign(PixelScale(g), g.scaleX) + g.offsetX;
}
inline double PixelYOf(const DrawTarget& g, double y) {
  return y * std::copysign(PixelScale(g), g.scaleY) + g.offsetY;
}

// The angle swept from angle `from` to angle `to` in the given sense, in [0, 2 pi).
double Sweep(double from, double to, bool counterClockwise);

struct ArcAngles {
  double start;
  double sweep;  // from the start in the arc's sense, in [0, 2 pi]
};
ArcAngles AnglesOf(const WholeArc& arc);

// The world box of a piece: its ends and the circle's extreme points that it passes.
WorldBox BoxOf(const WholeArc& arc);

// SVG's sweep flag of the arc on g.
bool Positive(const DrawTarget& g, const WholeArc& arc);

// What an arc drawn `lineWidth` pixels wide on g is written as: nothing (wholly outside the
// picture, or beyond the coordinates that can be written), a stroked piece, or a whole
// circle of centre (cx, cy) and radius r in pixels.
struct ArcMark {
  enum class Kind { kNothing, kPiece, kCircle };
  Kind kind = Kind::kNothing;
  StrokePiece piece;
  double cx = 0.0, cy = 0.0, r = 0.0;
};
ArcMark MarkOfArc(const DrawTarget& g, const WholeArc& arc, int lineWidth);

// Whether the pixel box comes within `margin` of g's picture.
inline bool Visible(const DrawTarget& g, double xmin, double xmax, double ymin, double ymax,
                    double margin) {
  return xmax >= -margin && xmin <= g.width + margin && ymax >= -margin &&
         ymin <= g.height + margin;
}

}  // namespace velquora::svg
