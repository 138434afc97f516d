// The label tools: the font and metrics at the pictures' resolution, and the glyphs drawn once.
#include "graphics/LabelText.h"

#include <QImage>
#include <QString>

#include "graphics/LabelFont.h"

namespace velquora {

namespace {

QFont ScaledLabelFont(int scale) {
  QFont font = LabelFont();
  if (scale != 1) font.setPointSize(kLabelPointSize * scale);
  return font;
}

// Measured at the pictures' resolution, as LabelMetrics measures the font of scale 1.
QFontMetrics ScaledLabelMetrics(const QFont& font, int scale) {
  if (scale == 1) return LabelMetrics();
  QImage device(1, 1, QImage::Format_RGB888);
  device.setDotsPerMeterX(kLabelDotsPerMeter);
  device.setDotsPerMeterY(kLabelDotsPerMeter);
  return QFontMetrics(font, &device);
}

}  // namespace

LabelText::LabelText(int scale)
    : font(ScaledLabelFont(scale)),
      metrics(ScaledLabelMetrics(font, scale)),
      glyphs(font, kLabelDotsPerMeter) {}

QSize LabelText::Extent(const std::string& text, int pastedWidth) const {
  if (pastedWidth >= 0) return {pastedWidth, glyphs.Height()};
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

const LabelText* LabelTextSlot::Get() const {
  if (!HaveFonts()) return nullptr;
  if (!text_) text_ = std::make_unique<LabelText>(scale_);
  return text_.get();
}

QSize LabelTextSlot::Extent(const std::string& text) const {
  const LabelText* tools = Get();
  return tools != nullptr ? tools->Extent(text) : QSize();
}

void LabelTextSlot::SetScale(int scale) {
  if (scale == scale_) return;
  scale_ = scale;
  text_.reset();
}

}  // namespace velquora
