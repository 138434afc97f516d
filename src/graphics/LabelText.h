// The label font, its metrics and its pasted glyphs, made once by each target that writes text.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <memory>
#include <string>

#include "graphics/GlyphCache.h"

namespace velquora {

// Making one needs a QGuiApplication (HaveFonts): the font database.
struct LabelText {
  QFont font;
  QFontMetrics metrics;
  GlyphCache glyphs;

  // `scale` times the size of the pictures' labels (a screen of device pixel ratio 2
  // wants them twice as tall, in its twice as many pixels).
  explicit LabelText(int scale = 1);
  // The text's cell: as the glyphs paste it (pastedWidth = glyphs.Width(text) >= 0), or as
  // QFontMetrics measures a text they cannot paste.
  QSize Extent(const std::string& text, int pastedWidth) const;
  QSize Extent(const std::string& text) const { return Extent(text, glyphs.Width(text)); }
};

// A target's LabelText, made on its first text (the glyphs cost a little to draw).
class LabelTextSlot {
 public:
  // Null without fonts.
  const LabelText* Get() const;
  // The LabelText made by an earlier Get, or null: never makes one (for other threads).
  const LabelText* Made() const { return text_.get(); }
  // The text's cell; empty without fonts.
  QSize Extent(const std::string& text) const;
  // The texts from now on `scale` times as large (LabelText); 1 at first.
  void SetScale(int scale);

 private:
  mutable std::unique_ptr<LabelText> text_;
  int scale_ = 1;
};

}  // namespace velquora
