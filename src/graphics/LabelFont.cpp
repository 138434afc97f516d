// The label font and its measures at the pictures' resolution.
#include "graphics/LabelFont.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QString>

namespace velquora {
namespace {

// Measures at the picture's resolution even while there is no picture.
const QImage& MetricsDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB888);
    image.setDotsPerMeterX(kLabelDotsPerMeter);
    image.setDotsPerMeterY(kLabelDotsPerMeter);
    return image;
  }();
  return device;
}

}  // namespace

bool HaveFonts() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QFont LabelFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(kLabelPointSize);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QFontMetrics LabelMetrics() {
  return QFontMetrics(LabelFont(), &MetricsDevice());
}

}  // namespace velquora
