// Label texts pasted from glyphs drawn once, pixel for pixel as QPainter draws the whole text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "graphics/DrawTarget.h"
#include "graphics/PixelBuffer.h"

class QFont;

namespace velquora {

// The characters of the renderer's labels ("12", "3:1", "[4:0]", a minus sign). Qt lays them
// out one glyph after another, each at the floor of the sum of the exact advances before it,
// with no kerning or ligature between them, so each glyph can be drawn once and pasted.
inline constexpr std::string_view kGlyphCacheCharacters = "0123456789:[]-";

// The glyphs of kGlyphCacheCharacters in one font, drawn monochrome by QPainter once, and
// pasted as QPainter would draw them: a cell filled with the brush, then the glyphs' ink in
// the pen colour. Building one needs a QGuiApplication (the font database).
class GlyphCache {
 public:
  // For pictures of `dotsPerMeter` (the point size depends on it).
  GlyphCache(const QFont& font, int dotsPerMeter);

  // The width of the text's cell, as QFontMetrics::horizontalAdvance gives it; -1 when the
  // text has a character this cache cannot paste.
  int Width(std::string_view text) const;
  // The cell's height, QFontMetrics::height.
  int Height() const { return height_; }
  // The box of every pixel Paint(.., text, x, y, width, ..) changes: its cell and its ink.
  PixelBox Reach(std::string_view text, int x, int y, int width) const;
  // A box around (0, 0) that holds the reach of every text the pattern stands for (kAnyDigit
  // for any digit) with its cell placed as SoftwareTarget centres it on (0, 0): left at
  // -(Width / 2), top at -(Height / 2). False when a character cannot be pasted.
  bool ReachBound(std::string_view pattern, PixelBox* bound) const;
  // Paints the cell of `text`, `width` = Width(text) >= 0 wide, with its top-left corner at
  // (x, y): filled with `cell`, glyphs in `pen`. Only pixels inside the buffer change.
  void Paint(const PixelBuffer& buffer, std::string_view text, int x, int y, int width, Rgb pen,
             Rgb cell) const;

 private:
  // Ink pixels dx .. dx + length - 1 on row dy, from the glyph's pen position at the cell's top.
  struct Run {
    int dx = 0;
    int dy = 0;
    int length = 0;
  };
  struct Glyph {
    bool present = false;
    std::int64_t advance = 0;  // in 1/64 pixel, Qt's fixed point
    std::vector<Run> ink;      // row by row, top to bottom
    int top = 0;               // the first row's dy
    // Where each row's runs begin in `ink`, and one past the last run at the end.
    std::vector<int> rowStart;
    PixelBox inkBox;  // of the runs, from the pen position at the cell's top
  };

  std::array<Glyph, 256> glyphs_{};  // by the character's byte
  int height_ = 0;
};

}  // namespace velquora
