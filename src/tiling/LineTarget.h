// What the segment drawing may assume about a target's lines, and the pixels of world points.
#pragma once

#include "geometry/Complex.h"
#include "graphics/DrawTarget.h"
#include "graphics/PixelCoordinates.h"

namespace velquora {

// The drawing shortcuts (skipping work that cannot change a pixel) are on unless a test
// turns them off to compare against the plain drawing. Returns the previous setting.
bool SetDrawingShortcuts(bool enabled);
bool DrawingShortcuts();

// A target and what its plain lines are known to do, from its capabilities. `pixelExact`:
// a target of exact pixels (the software back-end with antialiasing off), whose DrawLine
// paints a set of pixels that depends only on the two end pixels, opaquely; then lines
// whose ends share one pixel can be drawn once instead of many times. `thinLines`: and
// one pixel wide, so a line between two points of one pixel adds nothing to a
// neighbouring line that starts or ends in that pixel.
// `rotatedPoints`: polylines may take their points from rotated angles (see
// DrawArcPolyline) instead of fresh sines.
// `wholeArcs`: the target may take whole arcs (DrawWholeArc); false for the raster
// back-ends, which always decline, so that no arc is worked out only to be refused.
// `piecesByLength`: an antialiased target, whose arcs get as many lines as their length
// in pixels needs (see ArcPieceCount) rather than PolylineCount's; a picture without
// antialiasing keeps PolylineCount's lines, pixel for pixel.
struct LineTarget {
  DrawTarget& g;
  bool shortcuts;
  bool pixelExact;
  bool thinLines;
  bool rotatedPoints;
  bool wholeArcs;
  bool piecesByLength;
};

LineTarget MakeLineTarget(DrawTarget& g);

// The pixel of a world point, computed as a target of exact pixels (the software
// back-end) computes it; false when the point is not a number or lies beyond the
// coordinate range that back-end keeps exactly.
inline bool PixelOf(const DrawTarget& g, Point p, int& x, int& y) {
  return TruncateCoordinate(p.re * g.scaleX + g.offsetX, &x) &&
         TruncateCoordinate(p.im * g.scaleY + g.offsetY, &y);
}

// True when every point of the box maps to one pixel (the mapping is monotonic in each
// coordinate, so the corners decide).
bool BoxInOnePixel(const DrawTarget& g, double xmin, double xmax, double ymin, double ymax);

}  // namespace velquora
