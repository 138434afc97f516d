// The drawing target: a world-to-pixel mapping and the operations every back-end fills.
#pragma once

#include <string>
#include <string_view>

#include "geometry/Rect.h"
#include "graphics/Color.h"

class QPaintDevice;

namespace velquora {

// A whole circle arc or straight segment in world coordinates (y up), from its start to
// its end: what the segment drawing otherwise approximates by straight lines. A geodesic
// of the Poincaré disk is an arc of a circle orthogonal to the unit circle, or a straight
// chord through the centre.
struct WholeArc {
  double x1 = 0.0;  // start
  double y1 = 0.0;
  double x2 = 0.0;  // end
  double y2 = 0.0;
  bool straight = true;  // the straight segment; the circle fields below are unused
  double cx = 0.0;       // the circle's centre and radius
  double cy = 0.0;
  double radius = 0.0;
  // The sense from start to end about the centre, seen with y up.
  bool counterClockwise = true;
  bool fullCircle = false;  // once round the circle from the start (which is the end)
};

// A point in world coordinates (y up).
struct WorldPoint {
  double x = 0.0;
  double y = 0.0;
};

// Stands for any digit in a pattern of texts (TextReachBound).
inline constexpr char kAnyDigit = '#';

// World coordinates have y pointing up; pixel rows grow downward, so scaleY is
// negative in use. A world point (x, y) lies at pixel (x*scaleX + offsetX,
// y*scaleY + offsetY); where integer pixels are needed they are truncated toward
// zero, never rounded. Owners write `width` and `height` directly, then call
// SetWorldWindow and Resize.
class DrawTarget {
 public:
  double scaleX = 1.0;
  double scaleY = 1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
  int width = 100;
  int height = 100;
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;

  DrawTarget() = default;
  DrawTarget(const DrawTarget&) = delete;
  DrawTarget& operator=(const DrawTarget&) = delete;
  virtual ~DrawTarget() = default;

  // The slots, in their fixed order.
  virtual void BeginFrame() {}
  virtual void EndFrame() {}
  virtual void SetColor(Color color) = 0;
  virtual Color GetColor() = 0;
  virtual void Clear(Color background) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawPoint(double x, double y, int size) = 0;
  virtual void SetLineWidth(int width) = 0;
  virtual void DrawTextAt(const std::string& text, double x, double y) = 0;
  virtual void DrawTextCentred(const std::string& text, double x, double y) = 0;
  virtual void FloodFill(double x, double y) = 0;
  // Shows the finished picture on a window's paint device (the GDI back-end copies
  // its picture; the OpenGL back-end swaps its own buffers and ignores the device).
  virtual void Present(QPaintDevice* /*device*/) {}
  virtual void Resize() {}
  virtual void SetAntialias(bool /*on*/) {}
  // Offers a whole arc in place of the straight lines that approximate it. A target that
  // draws it so returns true; the default declines, and the caller draws the lines.
  virtual bool DrawWholeArc(const WholeArc& /*arc*/) { return false; }
  // Fills the closed polygon through the points (any winding, not necessarily convex)
  // in the current colour by the nonzero winding rule, never antialiased. The default
  // draws nothing.
  virtual void FillPolygon(const WorldPoint* /*points*/, int /*count*/) {}
  // Offers a closed region whose outline is the given sides, end to end, to be filled
  // in the current colour, in place of the flattened outline FillPolygon would get. A
  // target that fills it so returns true; the default declines.
  virtual bool FillWholeArcs(const WholeArc* /*sides*/, int /*count*/) { return false; }
  // Where DrawTextCentred(text, x, y) would paint: `cell`, pixels it sets whatever lies
  // beneath, and `reach`, which holds every pixel it may change (both empty when it would
  // paint nothing). False when the target cannot tell, as by default; then no text is left
  // out for lying under later ones.
  virtual bool TextBoxesCentred(const std::string& /*text*/, double /*x*/, double /*y*/,
                                PixelBox* /*cell*/, PixelBox* /*reach*/) {
    return false;
  }
  // A box around the pixel DrawTextCentred places a text at (its point truncated to
  // pixels) that holds the reach of every text the pattern stands for, kAnyDigit standing
  // for any digit; empty when such texts paint nothing. A target that answers for a
  // pattern also answers TextBoxesCentred for its texts. False when it cannot tell, as
  // by default.
  virtual bool TextReachBound(std::string_view /*pattern*/, PixelBox* /*bound*/) { return false; }

  // Maps xmin to pixel x 0.5 and xmax to width - 0.5; ymin to the bottom row's centre
  // (height - 0.5) and ymax to 0.5. Does not call Resize.
  void SetWorldWindow(double xmin, double xmax, double ymin, double ymax) {
    scaleX = ((width - 0.5) - 0.5) / (xmax - xmin);
    scaleY = (0.5 - (height - 0.5)) / (ymax - ymin);
    offsetX = 0.5 - xmin * scaleX;
    offsetY = (height - 0.5) - ymin * scaleY;
  }
};

}  // namespace velquora
