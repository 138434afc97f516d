// The painter target: pens and brushes from the drawing calls, arcs as curves, labels as text.
#include "export/PainterTarget.h"

#include <QPainterPath>
#include <algorithm>

#include "export/ArcCurves.h"
#include "graphics/LabelFont.h"
#include "graphics/PixelCoordinates.h"
#include "graphics/QtColor.h"

namespace velquora {

namespace {

// Faces are stroked in their own colour this wide (in picture pixels) around their
// outline, as the SVG writer strokes them: two faces sharing a side, each antialiased on
// its own, would otherwise let the background show along it.
constexpr double kFaceSeamWidth = 1.0;

}  // namespace

PainterTarget::PainterTarget(QPainter& painter, double devicePixelsPerPixel)
    : painter_(painter),
      tolerance_(kArcToleranceDevicePixels / std::max(devicePixelsPerPixel, 1.0)) {}

TargetCapabilities PainterTarget::Capabilities() const {
  return {.drawsText = true, .wholeArcs = true};
}

void PainterTarget::SetColor(Color color) {
  pen_ = color;
}

QPen PainterTarget::Pen() const {
  // Width 0 is Qt's cosmetic pen, which a PDF gets as its own thinnest line, "0 w".
  QPen pen(ToQColor(pen_), fixedWidth_.value_or(lineWidth_), Qt::SolidLine, Qt::RoundCap,
           Qt::RoundJoin);
  return pen;
}

void PainterTarget::Clear(Color background) {
  brush_ = background;
  painter_.fillRect(QRectF(0, 0, width, height), ToQColor(background));
}

void PainterTarget::DrawLine(double x1, double y1, double x2, double y2) {
  painter_.setPen(Pen());
  painter_.setBrush(Qt::NoBrush);
  painter_.drawLine(QPointF(PixelX(x1), PixelY(y1)), QPointF(PixelX(x2), PixelY(y2)));
}

void PainterTarget::DrawPoint(double x, double y, int size) {
  // The square whose top-left pixel is the one the software back-end sets.
  const int side = std::max(size, 1);
  painter_.fillRect(QRectF(PixelX(x) - size * 0.5, PixelY(y) - size * 0.5, side, side),
                    ToQColor(pen_));
}

void PainterTarget::WriteText(const std::string& text, int left, int top) {
  const LabelText* tools = text_.Get();
  if (tools == nullptr) return;
  const QSize extent = text_.Extent(text);
  if (extent.isEmpty()) return;
  painter_.fillRect(QRect(QPoint(left, top), extent), ToQColor(brush_));
  // The font's size is in points of the device; the labels are kLabelPointSize points at
  // the pictures' 96 dots per inch, that many picture pixels before the painter's transform.
  QFont font = tools->font;
  const int deviceDpi = painter_.device() != nullptr ? painter_.device()->logicalDpiY() : 96;
  font.setPointSizeF(kLabelPointSize * (kLabelDotsPerMeter * 0.0254) / deviceDpi);
  painter_.setFont(font);
  painter_.setPen(ToQColor(pen_));
  painter_.drawText(QPointF(left, top + tools->metrics.ascent()), QString::fromStdString(text));
}

void PainterTarget::DrawTextAt(const std::string& text, double x, double y) {
  int px = 0, py = 0;
  if (!TruncateCoordinate(PixelX(x), &px) || !TruncateCoordinate(PixelY(y), &py)) return;
  WriteText(text, px, py);
}

void PainterTarget::DrawTextCentred(const std::string& text, double x, double y) {
  int px = 0, py = 0;
  if (!TruncateCoordinate(PixelX(x), &px) || !TruncateCoordinate(PixelY(y), &py)) return;
  const QSize extent = text_.Extent(text);
  WriteText(text, px - extent.width() / 2, py - extent.height() / 2);
}

void PainterTarget::FloodFill(double /*x*/, double /*y*/) {
  brush_ = kFloodFillColor;
}

bool PainterTarget::DrawWholeArc(const WholeArc& arc) {
  QPainterPath path;
  AppendWholeArc(path, arc, *this, tolerance_);
  painter_.setPen(Pen());
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPath(path);
  return true;
}

void PainterTarget::FillPolygon(const WorldPoint* points, int count) {
  if (count < 3) return;
  QPolygonF polygon;
  polygon.reserve(count);
  for (int i = 0; i < count; ++i) polygon << QPointF(PixelX(points[i].x), PixelY(points[i].y));
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(ToQColor(pen_));
  painter_.drawPolygon(polygon, Qt::WindingFill);
}

bool PainterTarget::FillWholeArcs(const WholeArc* sides, int count) {
  if (count < 1) return true;
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  for (int i = 0; i < count; ++i) AppendWholeArc(path, sides[i], *this, tolerance_);
  path.closeSubpath();
  painter_.setPen(QPen(ToQColor(pen_), kFaceSeamWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter_.setBrush(ToQColor(pen_));
  painter_.drawPath(path);
  return true;
}

}  // namespace velquora
