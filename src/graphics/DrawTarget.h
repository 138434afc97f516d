// The drawing target: a world-to-pixel mapping and the operations every back-end fills.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "geometry/Rect.h"
#include "graphics/BandedPicture.h"
#include "graphics/Color.h"
#include "graphics/PixelBuffer.h"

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

// The straight segment from (x1, y1) to (x2, y2), as a whole arc.
inline WholeArc StraightArc(double x1, double y1, double x2, double y2) {
  WholeArc line;
  line.x1 = x1;
  line.y1 = y1;
  line.x2 = x2;
  line.y2 = y2;
  return line;
}

// A point in world coordinates (y up).
struct WorldPoint {
  double x = 0.0;
  double y = 0.0;
};

// The colour FloodFill paints with, in every back-end that fills.
inline constexpr Color kFloodFillColor = MakeColor(112, 0, 170);

// Stands for any digit in a pattern of texts (TextReachBound).
inline constexpr char kAnyDigit = '#';

// What a back-end can do, for the drawing code above it to choose its path by, without
// naming the back-end. Answered for the target as it is set now (the software rasteriser
// is exact only with antialiasing off, and its lines thin only one pixel wide).
struct TargetCapabilities {
  // DrawLine paints, opaquely, a set of pixels that depends only on the two end pixels
  // (world points truncated toward zero): pictures can be compared pixel for pixel, and
  // lines whose ends share one pixel need be drawn only once.
  bool exactPixels = false;
  // And one pixel wide: a line within one pixel adds nothing to a neighbouring line that
  // starts or ends in that pixel.
  bool thinLines = false;
  // Its picture follows from the sequence of calls alone: workers may draw lines into
  // replay buffers that are replayed into it in order.
  bool replayable = false;
  // DrawTextAt and DrawTextCentred paint.
  bool drawsText = false;
  // Worth offering whole arcs (DrawWholeArc, FillWholeArcs): false for a target that
  // always declines them, so that no arc is worked out only to be refused.
  bool wholeArcs = false;
  // DrawLine blends its lines into the picture (antialiasing): a curve may be drawn with as
  // few lines as its length in pixels needs, not the same lines at every zoom.
  bool antialiasedLines = false;
};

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

  // Takes the other target's mapping and size: a buffer that draws for it.
  void TakeMappingOf(const DrawTarget& other) {
    scaleX = other.scaleX;
    scaleY = other.scaleY;
    offsetX = other.offsetX;
    offsetY = other.offsetY;
    width = other.width;
    height = other.height;
  }
  virtual ~DrawTarget() = default;

  // The default is a target that may look at every call (a file writer, a test's
  // recorder): offered whole arcs and texts, and drawn on the calling thread.
  virtual TargetCapabilities Capabilities() const { return {.drawsText = true, .wholeArcs = true}; }

  // The slots, in their fixed order.
  virtual void BeginFrame() {}
  virtual void EndFrame() {}
  // A drawing pass: what the renderer draws in one go, in one colour but for labels and
  // fades (the grid, the faces, each figure, the Schwarz triangle, the boundary). Later
  // passes lie over earlier ones. A target that groups its output by pass (the SVG
  // writer) is told where each starts and ends; the default ignores it. Passes do not
  // nest; PassScope brackets one.
  virtual void BeginPass() {}
  virtual void EndPass() {}
  // Names the pass begun last by the figure it draws: `id` a word for files ("primal",
  // "schwarz-triangle"), `label` the name a person reads ("Primal"). A target that gives
  // figures their own layers (the SVG writer) uses them; the default ignores them.
  virtual void NamePass(std::string_view /*id*/, std::string_view /*label*/) {}
  virtual void SetColor(Color color) = 0;
  virtual Color GetColor() = 0;
  virtual void Clear(Color background) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawPoint(double x, double y, int size) = 0;
  virtual void SetLineWidth(int width) = 0;
  virtual void DrawTextAt(const std::string& text, double x, double y) = 0;
  virtual void DrawTextCentred(const std::string& text, double x, double y) = 0;
  // Fills around the point in kFloodFillColor, whatever the current colour.
  virtual void FloodFill(double x, double y) = 0;
  // Shows the finished picture on a window's paint device (the software back-end copies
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
  // target that fills it so returns true; the default declines. Asked with no sides, a
  // target that takes such regions draws nothing and returns true: the fill pass then
  // hands it each face whole.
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
  // A target that is not replayable but takes a list drawn in ranges all the same (the SVG
  // writer): a buffer with this target's mapping, size, colour and line width that one
  // worker draws a range of at most `arcs` arcs and `texts` texts into, its room taken now
  // on the calling thread (a thread that allocates memory takes address space of its own),
  // and TakeRange, which adds a buffer's drawing (in range order) as if it had been drawn
  // here. None by default: the list is drawn on the calling thread.
  virtual std::unique_ptr<DrawTarget> RangeBuffer(long long /*arcs*/, long long /*texts*/) {
    return nullptr;
  }
  virtual void TakeRange(DrawTarget& /*buffer*/) {}
  // The picture's own pixels, for a renderer that works out every pixel itself (the
  // per-pixel renderer); none for a target without such a picture, as by default.
  virtual const PixelBuffer* OwnPixels() { return nullptr; }
  // The target's picture drawn in bands of rows (see BandedPicture); none, as by default,
  // for a target whose picture does not follow pixel by pixel from the calls alone.
  virtual BandedPicture* Bands() { return nullptr; }
  // Asked of a band (BandedPicture::MakeBand) before calls of lines (`lines`), points and
  // polygons whose points all lie in pixel rows row1 .. row2 (the points' y truncated toward
  // zero): true when the calls would paint nothing in the band and leave no state that later
  // calls depend on, so that they may be left out. The default asks for every call.
  virtual bool MissesBand(int /*row1*/, int /*row2*/, bool /*lines*/) { return false; }

  // Maps xmin to pixel x 0.5 and xmax to width - 0.5; ymin to the bottom row's centre
  // (height - 0.5) and ymax to 0.5. Does not call Resize.
  void SetWorldWindow(double xmin, double xmax, double ymin, double ymax) {
    scaleX = ((width - 0.5) - 0.5) / (xmax - xmin);
    scaleY = (0.5 - (height - 0.5)) / (ymax - ymin);
    offsetX = 0.5 - xmin * scaleX;
    offsetY = (height - 0.5) - ymin * scaleY;
  }
};

// One drawing pass of a target, from construction to the end of the scope.
class PassScope {
 public:
  explicit PassScope(DrawTarget& target) : target_(target) { target_.BeginPass(); }
  // A pass that draws one figure, named as NamePass names it.
  PassScope(DrawTarget& target, std::string_view id, std::string_view label) : target_(target) {
    target_.BeginPass();
    target_.NamePass(id, label);
  }
  ~PassScope() { target_.EndPass(); }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  DrawTarget& target_;
};

}  // namespace velquora
