// A picture made for the image tiling tests: four quadrants in four colours and a white arrow.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

namespace velquora::test {

// Quadrant colours, counter-clockwise from the upper right (the picture's y is down).
inline const QColor kUpperRight(220, 40, 40);
inline const QColor kUpperLeft(40, 200, 60);
inline const QColor kLowerLeft(40, 60, 220);
inline const QColor kLowerRight(230, 210, 40);
inline const QColor kArrow(255, 255, 255);

// side × side pixels. The arrow runs from the centre to the right in the upper half, its
// head above its shaft only, so that a mirror image of the picture is told from a turn.
inline QImage QuadrantPicture(int side) {
  QImage image(side, side, QImage::Format_RGB32);
  const int h = side / 2;
  QPainter painter(&image);
  painter.fillRect(h, 0, side - h, h, kUpperRight);
  painter.fillRect(0, 0, h, h, kUpperLeft);
  painter.fillRect(0, h, h, side - h, kLowerLeft);
  painter.fillRect(h, h, side - h, side - h, kLowerRight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kArrow);
  const double u = side / 32.0;
  painter.drawRect(QRectF(h + 2 * u, h - 4 * u, 8 * u, u));
  painter.drawPolygon(QPolygonF({QPointF(h + 10 * u, h - 8 * u), QPointF(h + 14 * u, h - 3 * u),
                                 QPointF(h + 10 * u, h - 3 * u)}));
  painter.end();
  return image;
}

// The mean colour of a picture by plain sums, in levels.
struct MeanLevels {
  double red = 0.0;
  double green = 0.0;
  double blue = 0.0;
};
inline MeanLevels MeanOf(const QImage& image) {
  MeanLevels m;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      m.red += qRed(c);
      m.green += qGreen(c);
      m.blue += qBlue(c);
    }
  }
  const double n = static_cast<double>(image.width()) * image.height();
  return {m.red / n, m.green / n, m.blue / n};
}

}  // namespace velquora::test
