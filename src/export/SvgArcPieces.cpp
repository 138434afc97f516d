// Whole arcs as the SVG writes them: their angles, boxes, visibility and pixel-space pieces.
#include "export/SvgArcPieces.h"

#include <algorithm>
#include <numbers>

#include "export/SvgWriter.h"
#include "geometry/Complex.h"
#include "graphics/PixelCoordinates.h"

namespace velquora::svg {

namespace {

// Turns a whole arc in world coordinates into what the SVG draws for it: nothing, a stroked piece
// or a circle. MarkOfArc drives the work: it culls by the world box, maps the ends to pixels,
// rejects numbers that cannot be written, then fills in the mark. The box and the piece's turn
// both rest on the start angle and sweep, measured in the arc's own sense.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * kPi;

}  // namespace

double Sweep(double from, double to, bool counterClockwise) {
  double d = counterClockwise ? to - from : from - to;
  // fmod keeps the sign of d, hence the added turn: counter-clockwise from 3 pi/2 to pi/2, d is
  // -pi and becomes pi.
  d = std::fmod(d, kTwoPi);
  if (d < 0.0) d += kTwoPi;
  return d;
}

ArcAngles AnglesOf(const WholeArc& arc) {
  const double a1 = std::atan2(arc.y1 - arc.cy, arc.x1 - arc.cx);
  // Coinciding ends would give a sweep of 0, so a full circle is told by its flag.
  if (arc.fullCircle) return {a1, kTwoPi};
  const double a2 = std::atan2(arc.y2 - arc.cy, arc.x2 - arc.cx);
  return {a1, Sweep(a1, a2, arc.counterClockwise)};
}

WorldBox BoxOf(const WholeArc& arc) {
  WorldBox box{std::min(arc.x1, arc.x2), std::min(arc.y1, arc.y2), std::max(arc.x1, arc.x2),
               std::max(arc.y1, arc.y2)};
  if (arc.straight) return box;
  const ArcAngles angles = AnglesOf(arc);
  for (int k = 0; k < 4; ++k) {
    const double extreme = k * kPi / 2.0;
    // An axis extreme counts only if it is reached within the sweep: from 0 counter-clockwise to
    // pi/2, k = 0 and 1 widen the box, 2 and 3 do not.
    if (!(Sweep(angles.start, extreme, arc.counterClockwise) <= angles.sweep)) continue;
    const Point z{arc.cx + arc.radius * std::cos(extreme), arc.cy + arc.radius * std::sin(extreme)};
    box = United(box, WorldBox{z.re, z.im, z.re, z.im});
  }
  return box;
}

bool Positive(const DrawTarget& g, const WholeArc& arc) {
  // Pixel rows grow downward: with scaleY < 0 the world's counter-clockwise sense is
  // SVG's negative-angle sense (sweep flag 0).
  return arc.counterClockwise == (g.scaleX * g.scaleY > 0.0);
}

ArcMark MarkOfArc(const DrawTarget& g, const WholeArc& arc, int lineWidth) {
  ArcMark mark;
  const WorldBox box = BoxOf(arc);
  const double px1 = PixelXOf(g, box.left), px2 = PixelXOf(g, box.right);
  const double py1 = PixelYOf(g, box.top), py2 = PixelYOf(g, box.bottom);
  // A negative scale swaps the box's sides, so they are sorted again; half the line width keeps a
  // stroke whose centre line lies just outside.
  if (!Visible(g, std::min(px1, px2), std::max(px1, px2), std::min(py1, py2), std::max(py1, py2),
               lineWidth * 0.5)) {
    return mark;
  }
  double x1 = PixelXOf(g, arc.x1), y1 = PixelYOf(g, arc.y1);
  double x2 = PixelXOf(g, arc.x2), y2 = PixelYOf(g, arc.y2);
  if (arc.straight) {
    // A line far longer than the picture is cut to a range that can be written.
    if (!InCoordinateSquare(x1, y1, x2, y2) && !ClipToCoordinateLimit(&x1, &y1, &x2, &y2)) {
      return mark;
    }
  }
  const double r = arc.radius * PixelScale(g);
  // Unlike a straight piece, a curved one is not clipped: one value out of range drops it whole.
  if (!Writable(x1) || !Writable(y1) || !Writable(x2) || !Writable(y2) || !Writable(r)) {
    return mark;
  }
  if (arc.fullCircle) {
    mark.cx = PixelXOf(g, arc.cx);
    mark.cy = PixelYOf(g, arc.cy);
    mark.r = r;
    if (Writable(mark.cx) && Writable(mark.cy)) mark.kind = ArcMark::Kind::kCircle;
    return mark;
  }
  mark.kind = ArcMark::Kind::kPiece;
  mark.piece = {Units(x1), Units(y1), Units(x2), Units(y2)};
  if (!arc.straight) {
    mark.piece.straight = false;
    mark.piece.cx = PixelXOf(g, arc.cx);
    mark.piece.cy = PixelYOf(g, arc.cy);
    mark.piece.radius = r;
    mark.piece.positive = Positive(g, arc);
    mark.piece.turn = AnglesOf(arc).sweep;
  }
  return mark;
}

}  // namespace velquora::svg
