// The label font, its metrics and its pasted glyphs, made once by each target that writes text.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <string>

#include "graphics/GlyphCache.h"

namespace velquora {

// Making one needs a QGuiApplication (HaveFonts): the font database.
struct LabelText {
  QFont font;
  QFontMetrics metrics;
  GlyphCache glyphs;

  LabelText();
  // The text's cell: as the glyphs paste it (pastedWidth = glyphs.Width(text) >= 0), or as
  // QFontMetrics measures a text they cannot paste.
  QSize Extent(const std::string& text, int pastedWidth) const;
  QSize Extent(const std::string& text) const { return Extent(text, glyphs.Width(text)); }
};

}  // namespace velquora
