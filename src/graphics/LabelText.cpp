// The label tools: the font and metrics at the pictures' resolution, and the glyphs drawn once.
#include "graphics/LabelText.h"

#include <QString>

#include "graphics/LabelFont.h"

namespace velquora {

LabelText::LabelText()
    : font(LabelFont()), metrics(LabelMetrics()), glyphs(font, kLabelDotsPerMeter) {}

QSize LabelText::Extent(const std::string& text, int pastedWidth) const {
  if (pastedWidth >= 0) return {pastedWidth, glyphs.Height()};
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

const LabelText* LabelTextSlot::Get() const {
  if (!HaveFonts()) return nullptr;
  if (!text_) text_ = std::make_unique<LabelText>();
  return text_.get();
}

QSize LabelTextSlot::Extent(const std::string& text) const {
  const LabelText* tools = Get();
  return tools != nullptr ? tools->Extent(text) : QSize();
}

}  // namespace velquora
