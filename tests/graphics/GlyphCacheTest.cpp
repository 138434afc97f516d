// Pasted label texts compared pixel for pixel with QPainter drawing the same texts.
#include "graphics/GlyphCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "graphics/LabelFont.h"

namespace velquora {
namespace {

// The cache and the pictures share this resolution: Qt turns the font's point size into pixels by
// the device's dots per metre, so two values would give glyphs of two sizes.
constexpr int kDotsPerMeter = kLabelDotsPerMeter;

QImage Picture(int w, int h, QColor background) {
  QImage image(w, h, QImage::Format_RGB888);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(background);
  return image;
}

// The texts of the renderer's labels, the alphabet's corners, and random labels.
std::vector<std::string> Texts() {
  std::vector<std::string> texts = {"",       "0",   "1",   "4",          "7",         ":",
                                    "[",      "]",   "-",   "0123456789", "[60193:6]", "-12:-3",
                                    "[[]]::", "1:1", "]:[", "--"};
  // The fixed seed gives the same forty labels on each run, so a failing text can be found again.
  std::mt19937 random(7);
  for (int i = 0; i < 40; ++i) {
    char text[40];
    // Elements run to 199999 and pairs to 11, so the longest label, "[199999:11]", has 11
    // characters and fits the buffer. Formats with a single %u ignore the extra argument.
    const auto element = static_cast<unsigned>(random() % 200000);
    const auto pair = static_cast<unsigned>(random() % 12);
    const char* formats[] = {"%u:%u", "[%u:%u]", "%u", "[%u]"};
    std::snprintf(text, sizeof text, formats[i % 4], element, pair);
    texts.emplace_back(text);
  }
  return texts;
}

// The non-const bits() detaches the image from any copies, so painting changes this image alone.
// The image must outlive the buffer, and the row stride goes along because QImage pads its rows to
// four bytes.
PixelBuffer BufferOf(QImage& image) {
  return {image.bits(), image.bytesPerLine(), image.width(), image.height()};
}

TEST(GlyphCache, WidthAndHeightAreQFontMetricsOwn) {
  const GlyphCache cache(LabelFont(), kDotsPerMeter);
  const QImage device = Picture(1, 1, Qt::black);
  const QFontMetrics metrics(LabelFont(), &device);
  EXPECT_EQ(cache.Height(), metrics.height());
  for (const std::string& text : Texts()) {
    EXPECT_EQ(cache.Width(text), metrics.horizontalAdvance(QString::fromStdString(text))) << text;
  }
}

TEST(GlyphCache, TextsWithOtherCharactersAreNotPasted) {
  const GlyphCache cache(LabelFont(), kDotsPerMeter);
  // One foreign character refuses the whole text, even among digits. The last text is a single
  // letter of two UTF-8 bytes.
  for (const char* text : {"a", "x1", "1 2", "1.5", "W", "\xc3\xa9"}) {
    EXPECT_EQ(cache.Width(text), -1) << text;
  }
}

// Reach of the text with its centre at the origin, where ReachBound puts its box too. The halves
// are cut toward zero: a width of 7 starts at x = -3.
PixelBox CentredReach(const GlyphCache& cache, const std::string& text) {
  const int width = cache.Width(text);
  return cache.Reach(text, -(width / 2), -(cache.Height() / 2), width);
}

bool Holds(const PixelBox& outer, const PixelBox& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// A pattern without digits stands for one text: its bound is that text's reach. With
// digits, every text it stands for reaches no further than the bound.
TEST(GlyphCache, ReachBoundsHoldTheTextsOfTheirPatterns) {
  const GlyphCache cache(LabelFont(), kDotsPerMeter);
  std::mt19937 random(5);
  for (const std::string& text : Texts()) {
    PixelBox bound;
    ASSERT_TRUE(cache.ReachBound(text, &bound)) << text;
    const PixelBox reach = CentredReach(cache, text);
    EXPECT_TRUE(bound.left == reach.left && bound.top == reach.top && bound.right == reach.right &&
                bound.bottom == reach.bottom)
        << text;
  }
  // Five of the 19 characters are '#', so about one place in four stands for any digit. The 19 in
  // the loop below must follow this string's length.
  const std::string alphabet = "#####0123456789:[]-";
  for (int trial = 0; trial < 300; ++trial) {
    std::string pattern;
    for (int n = static_cast<int>(random() % 12); n > 0; --n) pattern += alphabet[random() % 19];
    PixelBox bound;
    ASSERT_TRUE(cache.ReachBound(pattern, &bound)) << pattern;
    for (int k = 0; k < 30; ++k) {
      std::string text = pattern;
      for (char& c : text) {
        if (c == kAnyDigit) c = static_cast<char>('0' + random() % 10);
      }
      EXPECT_TRUE(Holds(bound, CentredReach(cache, text))) << pattern << " " << text;
    }
  }
  PixelBox bound;
  EXPECT_FALSE(cache.ReachBound("#x", &bound));
}

// The cell and glyphs QPainter draws with the back-end's font at every offset from the
// picture's edges, clipped on each side and wholly outside, in two colour pairs.
TEST(GlyphCache, PastedTextsAreWhatQPainterDraws) {
  const GlyphCache cache(LabelFont(), kDotsPerMeter);
  const QImage device = Picture(1, 1, Qt::black);
  const QFontMetrics metrics(LabelFont(), &device);
  struct Colours {
    Rgb pen, cell;
    QColor background;
  };
  // The first pair paints the cell in the background's own colour, so the glyphs alone are
  // compared; in the second the cell stands out, and a misplaced or badly clipped cell shows too.
  const Colours colours[] = {{{255, 0, 0}, {0, 0, 0}, QColor(0, 0, 0)},
                             {{255, 255, 255}, {112, 0, 170}, QColor(20, 200, 30)}};
  int compared = 0;
  for (const std::string& text : Texts()) {
    const QString s = QString::fromStdString(text);
    for (const Colours& c : colours) {
      for (int y = -16; y <= 22; y += 3) {
        for (int x = -75; x <= 62; x += 9) {
          QImage expected = Picture(60, 20, c.background);
          {
            // The painter must have ended before the picture is compared, which the end of this
            // block sees to.
            QPainter painter(&expected);
            painter.setFont(LabelFont());
            painter.fillRect(QRect(x, y, metrics.horizontalAdvance(s), metrics.height()),
                             QColor(c.cell.r, c.cell.g, c.cell.b));
            painter.setPen(QColor(c.pen.r, c.pen.g, c.pen.b));
            // drawText takes the baseline while Paint takes the top of the cell, hence the ascent
            // added to y.
            painter.drawText(x, y + metrics.ascent(), s);
          }
          QImage pasted = Picture(60, 20, c.background);
          cache.Paint(BufferOf(pasted), text, x, y, cache.Width(text), c.pen, c.cell);
          ASSERT_EQ(pasted, expected) << "\"" << text << "\" at " << x << "," << y;
          ++compared;
        }
      }
    }
  }
  // The 56 texts, 2 colour pairs and 13 by 16 offsets make 23296 comparisons; the bound catches
  // loops that have shrunk.
  EXPECT_GT(compared, 10000);
}

}  // namespace
}  // namespace velquora
