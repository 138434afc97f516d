// The glyph cache: each glyph drawn once on a scratch picture and kept as runs of ink.
#include "graphics/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>

namespace velquora {
namespace {

// Qt's text layout works in 26.6 fixed point.
constexpr double kFixedOne = 64.0;
constexpr int kFixedShift = 6;
constexpr std::int64_t kFixedHalf = 32;

// `count` pixels from `first` on. The colour's bytes are copied first: stores through a byte
// pointer may alias anything, and would make the compiler reload them for every pixel.
void FillSpan(std::uint8_t* first, int count, Rgb color) {
  const std::uint8_t r = color.r, g = color.g, b = color.b;
  for (int i = 0; i < count; ++i, first += kBytesPerPixel) {
    first[0] = r;
    first[1] = g;
    first[2] = b;
  }
}

}  // namespace

GlyphCache::GlyphCache(const QFont& font, int dotsPerMeter) {
  QImage device(1, 1, QImage::Format_RGB888);
  device.setDotsPerMeterX(dotsPerMeter);
  device.setDotsPerMeterY(dotsPerMeter);
  const QFontMetrics metrics(font, &device);
  const QFontMetricsF exact(font, &device);
  height_ = metrics.height();
  // Room for ink that reaches beyond the cell on any side.
  const int margin = std::max(height_, 1);
  for (const char c : kGlyphCacheCharacters) {
    const QString text(QChar::fromLatin1(c));
    QImage scratch(metrics.horizontalAdvance(text) + 2 * margin, height_ + 2 * margin,
                   QImage::Format_RGB888);
    scratch.setDotsPerMeterX(dotsPerMeter);
    scratch.setDotsPerMeterY(dotsPerMeter);
    scratch.fill(Qt::black);
    QPainter painter(&scratch);
    if (!painter.isActive()) continue;
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(margin, margin + metrics.ascent(), text);
    painter.end();
    Glyph glyph;
    glyph.advance = std::llround(exact.horizontalAdvance(text) * kFixedOne);
    bool monochrome = true;
    for (int y = 0; y < scratch.height() && monochrome; ++y) {
      for (int x = 0; x < scratch.width(); ++x) {
        const QRgb p = scratch.pixel(x, y);
        if (p == qRgb(0, 0, 0)) continue;
        if (p != qRgb(255, 255, 255)) {
          monochrome = false;  // antialiased after all: only QPainter can draw it
          break;
        }
        if (!glyph.ink.empty() && glyph.ink.back().dy == y - margin &&
            glyph.ink.back().dx + glyph.ink.back().length == x - margin) {
          ++glyph.ink.back().length;
        } else {
          glyph.ink.push_back({x - margin, y - margin, 1});
        }
      }
    }
    glyph.present = monochrome;
    if (monochrome) {
      // Runs come row by row; rowStart[r] is the first run of row top + r.
      glyph.top = glyph.ink.empty() ? 0 : glyph.ink.front().dy;
      const int rows = glyph.ink.empty() ? 0 : glyph.ink.back().dy + 1 - glyph.top;
      for (int r = 0, i = 0; r <= rows; ++r) {
        while (i < static_cast<int>(glyph.ink.size()) && glyph.ink[i].dy < glyph.top + r) ++i;
        glyph.rowStart.push_back(i);
      }
      if (!glyph.ink.empty())
        glyph.inkBox = {glyph.ink[0].dx, glyph.top, glyph.ink[0].dx, glyph.top};
      for (const Run& run : glyph.ink) {
        glyph.inkBox.left = std::min(glyph.inkBox.left, run.dx);
        glyph.inkBox.right = std::max(glyph.inkBox.right, run.dx + run.length);
        glyph.inkBox.bottom = std::max(glyph.inkBox.bottom, run.dy + 1);
      }
    }
    glyphs_[static_cast<unsigned char>(c)] = std::move(glyph);
  }
}

int GlyphCache::Width(std::string_view text) const {
  std::int64_t sum = 0;
  for (const char c : text) {
    const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
    if (!glyph.present) return -1;
    sum += glyph.advance;
  }
  return static_cast<int>((sum + kFixedHalf) >> kFixedShift);
}

PixelBox GlyphCache::Reach(std::string_view text, int x, int y, int width) const {
  PixelBox reach{x, y, x + width, y + height_};
  std::int64_t position = 0;  // in 1/64 pixel from x
  for (const char c : text) {
    const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
    const int penX = x + static_cast<int>(position >> kFixedShift);
    position += glyph.advance;
    if (glyph.ink.empty()) continue;
    reach.left = std::min(reach.left, penX + glyph.inkBox.left);
    reach.right = std::max(reach.right, penX + glyph.inkBox.right);
    reach.top = std::min(reach.top, y + glyph.inkBox.top);
    reach.bottom = std::max(reach.bottom, y + glyph.inkBox.bottom);
  }
  return reach;
}

bool GlyphCache::ReachBound(std::string_view pattern, PixelBox* bound) const {
  // Pen positions, in 1/64 pixel from the cell's left, lie in [low, high] whichever digits
  // stand in; ink is kept from the cell's left, and the cell's left is -(w / 2) for the
  // text's width w, which lies between the rounded low and high sums.
  std::int64_t low = 0, high = 0;
  int inkLeft = 0, inkRight = 0, inkTop = 0, inkBottom = height_;
  for (const char c : pattern) {
    const std::string_view choices =
        c == kAnyDigit ? std::string_view("0123456789") : std::string_view(&c, 1);
    std::int64_t fewest = INT64_MAX, most = 0;
    for (const char choice : choices) {
      const Glyph& glyph = glyphs_[static_cast<unsigned char>(choice)];
      if (!glyph.present || glyph.advance < 0) return false;
      fewest = std::min(fewest, glyph.advance);
      most = std::max(most, glyph.advance);
      if (glyph.ink.empty()) continue;
      inkLeft = std::min(inkLeft, static_cast<int>(low >> kFixedShift) + glyph.inkBox.left);
      inkRight = std::max(inkRight, static_cast<int>(high >> kFixedShift) + glyph.inkBox.right);
      inkTop = std::min(inkTop, glyph.inkBox.top);
      inkBottom = std::max(inkBottom, glyph.inkBox.bottom);
    }
    low += fewest;
    high += most;
  }
  const int narrowest = static_cast<int>((low + kFixedHalf) >> kFixedShift);
  const int widest = static_cast<int>((high + kFixedHalf) >> kFixedShift);
  const int top = -(height_ / 2);
  *bound = {-(widest / 2) + inkLeft, top + inkTop,
            std::max(widest - widest / 2, -(narrowest / 2) + inkRight), top + inkBottom};
  return true;
}

void GlyphCache::Paint(const PixelBuffer& buffer, std::string_view text, int x, int y, int width,
                       Rgb pen, Rgb cell) const {
  if (IsEmpty(buffer)) return;
  const int left = std::max(x, 0);
  const int right = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + width, buffer.width));
  const int top = std::max(y, buffer.top);
  const int bottom = std::min(y + height_, buffer.height);
  if (left < right && top < bottom) {
    FillSpan(PixelAt(buffer, left, top), right - left, cell);
    const std::size_t bytes = static_cast<std::size_t>(right - left) * kBytesPerPixel;
    for (int row = top + 1; row < bottom; ++row) {
      std::memcpy(PixelAt(buffer, left, row), PixelAt(buffer, left, top), bytes);
    }
  }
  const PixelBox reach = Reach(text, x, y, width);
  const bool clipped = reach.left < 0 || reach.top < buffer.top || reach.right > buffer.width ||
                       reach.bottom > buffer.height;
  // Copies of what the loops read, so that pixel stores (which may alias) force no reloads.
  std::uint8_t* const bits = buffer.bits;
  const std::ptrdiff_t stride = buffer.stride;
  const int bufferWidth = buffer.width;
  const int bufferTop = buffer.top;
  const int bufferHeight = buffer.height;
  std::int64_t position = 0;  // in 1/64 pixel from x
  for (const char c : text) {
    const Glyph& glyph = glyphs_[static_cast<unsigned char>(c)];
    const std::int64_t penX = x + (position >> kFixedShift);  // floor, as Qt places glyphs
    position += glyph.advance;
    const Run* const runs = glyph.ink.data();
    if (!clipped) {
      std::uint8_t* const origin = bits + y * stride + penX * kBytesPerPixel;
      const std::size_t count = glyph.ink.size();
      for (std::size_t i = 0; i < count; ++i) {
        const Run run = runs[i];
        FillSpan(origin + run.dy * stride + run.dx * kBytesPerPixel, run.length, pen);
      }
      continue;
    }
    // Only the glyph's rows inside the buffer, found through the row index.
    const auto rows = static_cast<int>(glyph.rowStart.size()) - 1;
    const int firstRow = std::clamp(bufferTop - y - glyph.top, 0, rows);
    const int endRow = std::clamp(bufferHeight - y - glyph.top, 0, rows);
    const int end = glyph.rowStart[endRow];
    for (int i = glyph.rowStart[firstRow]; i < end; ++i) {
      const Run run = runs[i];
      const std::int64_t from = std::max<std::int64_t>(penX + run.dx, 0);
      const std::int64_t to = std::min<std::int64_t>(penX + run.dx + run.length, bufferWidth);
      if (from < to) {
        FillSpan(bits + (y + run.dy) * stride + from * kBytesPerPixel, static_cast<int>(to - from),
                 pen);
      }
    }
  }
}

}  // namespace velquora
