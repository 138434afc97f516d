// The software back-end: lines, points, fills and the picture's life; texts pasted from cached
// glyphs.
#include "graphics/SoftwareTarget.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <typeinfo>

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QString>

#include "graphics/AntialiasedLine.h"
#include "graphics/GlyphCache.h"
#include "graphics/LabelFont.h"
#include "graphics/LabelText.h"
#include "graphics/PixelCoordinates.h"
#include "graphics/PlainLine.h"
#include "graphics/QtColor.h"
#include "graphics/ThickLine.h"

namespace velquora {
namespace {

constexpr int kInitialSize = 100;

// Rows buffer.top .. height - 1, a band's own.
void FillRows(const PixelBuffer& buffer, Rgb color) {
  if (IsEmpty(buffer)) return;
  std::uint8_t* first = PixelAt(buffer, 0, buffer.top);
  for (int x = 0; x < buffer.width; ++x) PutPixel(first + x * kBytesPerPixel, color);
  const std::size_t bytes = static_cast<std::size_t>(buffer.width) * kBytesPerPixel;
  for (int y = 1; y < buffer.height - buffer.top; ++y) {
    std::memcpy(first + y * buffer.stride, first, bytes);
  }
}

// Rows a call may paint beyond the rows of its points (truncated, as the rasterisers
// truncate them) on top of half the pen width: none for lines, wide ones too, one for the
// pixel centres a polygon covers and its rounding to 1/65536 pixel; one more costs little.
constexpr long long kBandSlack = 2;

}  // namespace

SoftwareTarget::SoftwareTarget() {
  width = kInitialSize;
  height = kInitialSize;
  antialias_ = false;
  SetWorldWindow(-1.0, 1.0, -1.0, 1.0);
  Resize();
}

// A band draws into its picture's pixels, given by StartBand: it has no picture of its own.
SoftwareTarget::SoftwareTarget(BandTag /*band*/) {
  band_ = true;
}

SoftwareTarget::~SoftwareTarget() = default;

void SoftwareTarget::RefreshPixels() {
  if (bitmap_.isNull()) {
    pixels_ = {};
    return;
  }
  // bits() detaches the picture from any copy a caller took of Image().
  pixels_ = {bitmap_.bits(), bitmap_.bytesPerLine(), bitmap_.width(), bitmap_.height()};
}

void SoftwareTarget::SetColor(Color color) {
  if (color != pen_) EndStroke();
  pen_ = color;
  red = color & 0xFF;
  green = (color >> 8) & 0xFF;
  blue = (color >> 16) & 0xFF;
}

Color SoftwareTarget::GetColor() {
  return pen_;
}

void SoftwareTarget::Clear(Color background) {
  EndStroke();
  if (plain_ && background == brush_) return;
  brush_ = background;
  FillRows(Pixels(), RgbOf(background));
  plain_ = true;
}

void SoftwareTarget::DrawLine(double x1, double y1, double x2, double y2) {
  if (antialias_) {
    if (x1 == x2 && y1 == y2) {
      SoftwareTarget::DrawPoint(x1, y1, 1);
      return;
    }
    DrawAntialiased(x1 * scaleX + offsetX, y1 * scaleY + offsetY, x2 * scaleX + offsetX,
                    y2 * scaleY + offsetY);
    return;
  }
  double px1 = x1 * scaleX + offsetX, py1 = y1 * scaleY + offsetY;
  double px2 = x2 * scaleX + offsetX, py2 = y2 * scaleY + offsetY;
  if (!InCoordinateSquare(px1, py1, px2, py2) && !ClipToCoordinateLimit(&px1, &py1, &px2, &py2)) {
    return;
  }
  // Inside the square now: truncation toward zero is safe.
  const int ix1 = static_cast<int>(px1), iy1 = static_cast<int>(py1);
  const int ix2 = static_cast<int>(px2), iy2 = static_cast<int>(py2);
  const PixelBuffer& buffer = Pixels();
  if (IsEmpty(buffer)) return;
  const Rgb color = RgbOf(pen_);
  // The platform line leaves out its last pixel; the end is set on its own first.
  if (ix2 >= 0 && ix2 < buffer.width && iy2 >= buffer.top && iy2 < buffer.height) {
    PutPixel(PixelAt(buffer, ix2, iy2), color);
  }
  if (penWidth_ <= 1) {
    DrawPlainLine(buffer, ix1, iy1, ix2, iy2, color);
  } else {
    DrawThickLine(buffer, ix1, iy1, ix2, iy2, penWidth_, color);
  }
}

void SoftwareTarget::EndStroke() {
  stroke_.open = false;
  stroke_.runs.clear();
  stroke_.pieces.clear();
}

// Both ends of a join are lengthened at width 1 (see LengthenAntialiasedRun); wider lines
// have round ends, which reach the join by themselves.
void SoftwareTarget::DrawAntialiased(double px1, double py1, double px2, double py2) {
  const bool joined = stroke_.open && stroke_.endX == px1 && stroke_.endY == py1;
  if (!joined) EndStroke();
  const PixelBuffer& buffer = Pixels();
  const Rgb color = RgbOf(pen_);
  if (penWidth_ <= 1) {
    DrawAntialiasedLine(buffer, px1, py1, px2, py2, color);
    const std::optional<AntialiasedRun> run = AntialiasedRunOf(px1, py1, px2, py2);
    if (!run) {
      EndStroke();
      return;
    }
    std::vector<AntialiasedRun>& runs = stroke_.runs;
    if (runs.size() == static_cast<std::size_t>(kStrokeMemory)) runs.erase(runs.begin());
    runs.push_back(*run);
    if (joined && runs.size() >= 2) {
      LengthenAntialiasedRun(buffer, runs[runs.size() - 2], px1, py1, runs, color);
      LengthenAntialiasedRun(buffer, runs.back(), px1, py1, runs, color);
    }
  } else {
    StrokePiece piece{px1, py1, px2, py2, 0.5 * penWidth_};
    if (!ClipToCoordinateLimit(&piece.x1, &piece.y1, &piece.x2, &piece.y2)) {
      EndStroke();
      return;
    }
    std::vector<StrokePiece>& pieces = stroke_.pieces;
    DrawAntialiasedThickLine(buffer, piece, pieces, color);
    if (pieces.size() == static_cast<std::size_t>(kStrokeMemory)) pieces.erase(pieces.begin());
    pieces.push_back(piece);
  }
  stroke_.open = true;
  stroke_.endX = px2;
  stroke_.endY = py2;
}

void SoftwareTarget::DrawPoint(double x, double y, int size) {
  EndStroke();
  const PixelBuffer& buffer = Pixels();
  int px = 0, py = 0;
  // The size only moves the pixel up and to the left.
  if (!PixelIndex(x * scaleX + offsetX - size * 0.5, buffer.width, &px) ||
      !PixelIndex(y * scaleY + offsetY - size * 0.5, buffer.height, &py) || py < buffer.top) {
    return;
  }
  PutPixel(PixelAt(buffer, px, py), RgbOf(pen_));
}

void SoftwareTarget::SetLineWidth(int pixels) {
  if (pixels != penWidth_) EndStroke();
  penWidth_ = pixels;
}

QSize SoftwareTarget::TextExtent(const std::string& text) const {
  return text_.Extent(text);
}

void SoftwareTarget::PaintText(const std::string& text, int x, int y, bool centred) {
  const LabelText* tools = TextTools();
  if (tools == nullptr || NoPicture()) return;
  EndStroke();
  const int pastedWidth = tools->glyphs.Width(text);
  const QSize extent = tools->Extent(text, pastedWidth);
  if (centred) {
    x -= extent.width() / 2;
    y -= extent.height() / 2;
  }
  if (pastedWidth >= 0) {
    // Nothing reaches into the picture: no glyph work.
    const PixelBox reach = tools->glyphs.Reach(text, x, y, pastedWidth);
    if (reach.left >= PictureWidth() || reach.top >= PictureHeight() || reach.right <= 0 ||
        reach.bottom <= 0) {
      return;
    }
    tools->glyphs.Paint(Pixels(), text, x, y, pastedWidth, RgbOf(pen_), RgbOf(brush_));
    return;
  }
  // Bands are given pasted texts only (TextInBands).
  if (band_) return;
  plain_ = false;
  QPainter painter(&bitmap_);
  if (!painter.isActive()) return;
  painter.setFont(tools->font);
  // The cell is opaque in the brush colour, as the platform's text output paints it.
  painter.fillRect(QRect(QPoint(x, y), extent), ToQColor(brush_));
  painter.setPen(ToQColor(pen_));
  painter.drawText(x, y + tools->metrics.ascent(), QString::fromStdString(text));
  painter.end();
  RefreshPixels();
}

void SoftwareTarget::DrawTextAt(const std::string& text, double x, double y) {
  int px = 0, py = 0;
  if (!TruncateCoordinate(x * scaleX + offsetX, &px) ||
      !TruncateCoordinate(y * scaleY + offsetY, &py)) {
    return;
  }
  PaintText(text, px, py, false);
}

void SoftwareTarget::DrawTextCentred(const std::string& text, double x, double y) {
  int px = 0, py = 0;
  if (!TruncateCoordinate(x * scaleX + offsetX, &px) ||
      !TruncateCoordinate(y * scaleY + offsetY, &py)) {
    return;
  }
  PaintText(text, px, py, true);
}

bool SoftwareTarget::TextBoxesCentred(const std::string& text, double x, double y, PixelBox* cell,
                                      PixelBox* reach) {
  *cell = *reach = PixelBox{};
  int px = 0, py = 0;
  const LabelText* tools = text_.Get();
  if (tools == nullptr || bitmap_.isNull() || !TruncateCoordinate(x * scaleX + offsetX, &px) ||
      !TruncateCoordinate(y * scaleY + offsetY, &py)) {
    return true;  // nothing is painted
  }
  const int width = tools->glyphs.Width(text);
  if (width < 0) return false;  // QPainter's own layout: no boxes known
  const int left = px - width / 2;
  const int top = py - tools->glyphs.Height() / 2;
  *cell = {left, top, left + width, top + tools->glyphs.Height()};
  *reach = tools->glyphs.Reach(text, left, top, width);
  return true;
}

bool SoftwareTarget::TextReachBound(std::string_view pattern, PixelBox* bound) {
  *bound = PixelBox{};
  const LabelText* tools = text_.Get();
  if (tools == nullptr || bitmap_.isNull()) return true;  // nothing is painted
  return tools->glyphs.ReachBound(pattern, bound);
}

void SoftwareTarget::FloodFill(double x, double y) {
  // It reads the whole picture: bands leave it to their picture (BandedPicture).
  if (band_) return;
  const PixelBuffer& buffer = Pixels();
  EndStroke();
  const Rgb border = RgbOf(pen_);
  int px = 0, py = 0;
  const bool inside = PixelIndex(x * scaleX + offsetX, buffer.width, &px) &&
                      PixelIndex(y * scaleY + offsetY, buffer.height, &py);
  if (inside && HasColor(PixelAt(buffer, px, py), border)) return;
  // A start outside the picture has no pen-coloured pixel either: the brush changes
  // and there is nothing to fill.
  brush_ = kFloodFillColor;
  if (!inside) return;
  FillToBorder(buffer, px, py, border, RgbOf(kFloodFillColor), &fillScratch_);
}

const PixelBuffer* SoftwareTarget::OwnPixels() {
  EndStroke();
  return &Pixels();
}

void SoftwareTarget::Present(QPaintDevice* device) {
  if (device == nullptr || bitmap_.isNull()) return;
  // The owner sizes the picture in the device's pixels; at the device's ratio it then
  // covers the client area pixel for pixel instead of being scaled up.
  bitmap_.setDevicePixelRatio(device->devicePixelRatioF());
  // Our writes go around QImage: bits() marks the picture as changed for Qt's caches
  // (and the ratio above may have given the picture bits of its own).
  RefreshPixels();
  QPainter painter(device);
  if (!painter.isActive()) return;
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(0, 0), bitmap_);
}

void SoftwareTarget::Resize() {
  EndStroke();
  const int w = std::max(width, 0);
  const int h = std::max(height, 0);
  if (!bitmap_.isNull() && bitmap_.width() == w && bitmap_.height() == h) return;
  if (w == 0 || h == 0) {
    bitmap_ = QImage();
    RefreshPixels();
    return;
  }
  QImage next(w, h, QImage::Format_RGB888);
  if (next.isNull()) {  // too large to allocate
    bitmap_ = QImage();
    RefreshPixels();
    return;
  }
  next.setDotsPerMeterX(kLabelDotsPerMeter);
  next.setDotsPerMeterY(kLabelDotsPerMeter);
  const PixelBuffer to{next.bits(), next.bytesPerLine(), w, h};
  FillRows(to, RgbOf(brush_));
  plain_ = bitmap_.isNull() || plain_;
  if (!bitmap_.isNull() && !plain_) {
    const int keepW = std::min(w, bitmap_.width());
    const int keepH = std::min(h, bitmap_.height());
    const std::size_t bytes = static_cast<std::size_t>(keepW) * kBytesPerPixel;
    for (int y = 0; y < keepH; ++y) std::memcpy(next.scanLine(y), bitmap_.constScanLine(y), bytes);
  }
  bitmap_ = std::move(next);
  RefreshPixels();
}

TargetCapabilities SoftwareTarget::Capabilities() const {
  return {.exactPixels = !antialias_,
          .thinLines = !antialias_ && penWidth_ <= 1,
          .replayable = typeid(*this) == typeid(SoftwareTarget),
          .drawsText = true,
          .wholeArcs = false,
          .antialiasedLines = antialias_};
}

void SoftwareTarget::SetAntialias(bool on) {
  EndStroke();
  antialias_ = on;
}

void SoftwareTarget::FillPolygon(const WorldPoint* points, int count) {
  if (count < 3) return;
  EndStroke();
  ToPixelPoints(*this, points, count, polygon_);
  FillPolygonPixels(Pixels(), polygon_.data(), count, RgbOf(pen_), &polygonScratch_);
}

BandedPicture* SoftwareTarget::Bands() {
  if (band_ || !Capabilities().replayable) return nullptr;
  return this;
}

bool SoftwareTarget::MissesBand(int row1, int row2, bool lines) {
  // An antialiased line leaves its stroke for the next one to join, and a point or polygon
  // ends an open one: those are always drawn.
  if (!band_ || (antialias_ && (lines || stroke_.open))) return false;
  const long long reach = penWidth_ / 2 + kBandSlack;
  if (row2 + reach < pixels_.top || row1 - reach >= pixels_.height) {
    plain_ = false;  // as the call would have left it
    return true;
  }
  return false;
}

int SoftwareTarget::Rows() const {
  return bitmap_.isNull() ? 0 : bitmap_.height();
}

std::unique_ptr<DrawTarget> SoftwareTarget::MakeBand() {
  return std::unique_ptr<DrawTarget>(new SoftwareTarget(BandTag{}));
}

void SoftwareTarget::CopyState(const SoftwareTarget& from) {
  TakeMappingOf(from);
  red = from.red;
  green = from.green;
  blue = from.blue;
  antialias_ = from.antialias_;
  pen_ = from.pen_;
  penWidth_ = from.penWidth_;
  brush_ = from.brush_;
  plain_ = from.plain_;
  stroke_ = from.stroke_;
}

void SoftwareTarget::StartBand(DrawTarget& target, int top, int bottom) {
  auto& band = static_cast<SoftwareTarget&>(target);
  band.CopyState(*this);
  if (!bitmap_.isNull() && !bitmap_.isDetached()) RefreshPixels();
  band.pixels_ = pixels_;
  band.pixels_.top = std::max(top, 0);
  band.pixels_.height = std::min(bottom, pixels_.height);
  band.bandPictureWidth_ = bitmap_.isNull() ? 0 : bitmap_.width();
  band.bandPictureHeight_ = bitmap_.isNull() ? 0 : bitmap_.height();
  band.bandText_ = text_.Made();
}

void SoftwareTarget::TakeBandState(const DrawTarget& target) {
  const auto& band = static_cast<const SoftwareTarget&>(target);
  CopyState(band);
}

bool SoftwareTarget::TextInBands(const std::string& text) {
  const LabelText* tools = text_.Get();
  return tools == nullptr || tools->glyphs.Width(text) >= 0;
}

}  // namespace velquora
