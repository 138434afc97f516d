// The drawing target on a QPainter: the picture as vector lines, arcs, faces and texts.
#pragma once

#include <QPainter>
#include <optional>
#include <string>

#include "graphics/DrawTarget.h"
#include "graphics/LabelText.h"

namespace velquora {

// Arcs become cubics within this many device pixels of their circles.
inline constexpr double kArcToleranceDevicePixels = 0.01;

// Draws in the picture's pixel space (width x height, y down) on a painter whose transform
// takes those pixels to its device: a PDF page, a printer, an image. Lines are stroked with
// round caps and joins, whole arcs are cubic Béziers (ArcCurves), whole faces filled paths,
// labels text in the label font over their opaque cells, where the software picture puts
// them. The painter's antialiasing is the caller's.
//
// Supports: whole arcs and whole-arc fills, polygon fills, texts. Not exact pixels, not
// replayable, no flood fills (FloodFill only makes later label cells its colour, as the
// other targets do).
class PainterTarget : public DrawTarget {
 public:
  // `devicePixelsPerPixel`: how many device pixels one picture pixel spans, for the arcs'
  // tolerance.
  PainterTarget(QPainter& painter, double devicePixelsPerPixel);

  // Every line drawn this wide (in picture pixels, fractions kept; 0: the device's
  // thinnest line, a hairline) whatever SetLineWidth says; nothing: as SetLineWidth says.
  void SetFixedLineWidth(std::optional<double> pixels) { fixedWidth_ = pixels; }

  TargetCapabilities Capabilities() const override;
  void SetColor(Color color) override;
  Color GetColor() override { return pen_; }
  // Paints the whole picture in the background colour.
  void Clear(Color background) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawPoint(double x, double y, int size) override;
  void SetLineWidth(int width) override { lineWidth_ = width < 1 ? 1 : width; }
  void DrawTextAt(const std::string& text, double x, double y) override;
  void DrawTextCentred(const std::string& text, double x, double y) override;
  void FloodFill(double x, double y) override;
  bool DrawWholeArc(const WholeArc& arc) override;
  void FillPolygon(const WorldPoint* points, int count) override;
  bool FillWholeArcs(const WholeArc* sides, int count) override;

 private:
  QPen Pen() const;
  void WriteText(const std::string& text, int left, int top);
  double PixelX(double x) const { return x * scaleX + offsetX; }
  double PixelY(double y) const { return y * scaleY + offsetY; }

  QPainter& painter_;
  double tolerance_;  // in picture pixels
  Color pen_ = 0;
  Color brush_ = 0xFFFFFF;
  int lineWidth_ = 1;
  std::optional<double> fixedWidth_;
  LabelTextSlot text_;
};

}  // namespace velquora
