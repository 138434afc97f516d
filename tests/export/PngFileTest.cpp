// The PNG encoder: pictures read back by Qt's own PNG reader, its size against Qt's encoder,
// failures.
#include "export/PngFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "export/PictureRender.h"

namespace velquora {
namespace {

QImage ReadBack(const QByteArray& bytes) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(bytes, "PNG"));
  return image.convertToFormat(QImage::Format_RGB888);
}

QByteArray Encoded(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QString error;
  EXPECT_TRUE(WritePng(image, buffer, &error)) << error.toStdString();
  return buffer.data();
}

Scene Antialiased() {
  Scene scene;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = 5000;
  scene.antialias = true;
  return scene;
}

TEST(PngFile, PicturesReadBackPixelForPixel) {
  QImage odd(7, 3, QImage::Format_RGB888);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 7; ++x) odd.setPixel(x, y, qRgb(x * 30, y * 80, (x * y) % 256));
  }
  QImage argb(5, 5, QImage::Format_ARGB32);
  argb.fill(qRgba(10, 20, 30, 128));
  for (const QImage& image :
       {RenderPicture(Antialiased(), 640, 480), RenderPicture(Scene{}, 1, 1), odd, argb}) {
    const QImage back = ReadBack(Encoded(image));
    EXPECT_EQ(back, image.convertToFormat(QImage::Format_RGB888));
  }
}

TEST(PngFile, KeepsThePicturesResolution) {
  QImage image = RenderPicture(Scene{}, 50, 50);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(5000);
  QImage back;
  ASSERT_TRUE(back.loadFromData(Encoded(image), "PNG"));
  EXPECT_EQ(back.dotsPerMeterX(), 3780);
  EXPECT_EQ(back.dotsPerMeterY(), 5000);
}

// Within 1.5 times what Qt's encoder makes at its default compression.
TEST(PngFile, FilesStayCloseToTheDefaultEncodersSize) {
  const QImage image = RenderPicture(Antialiased(), 1600, 1600);
  QBuffer reference;
  reference.open(QIODevice::WriteOnly);
  ASSERT_TRUE(QImageWriter(&reference, "PNG").write(image));
  EXPECT_LE(Encoded(image).size(), reference.data().size() * 3 / 2);
}

TEST(PngFile, RefusingDeviceIsAnError) {
  QBuffer closed;  // never opened: every write fails
  QString error;
  EXPECT_FALSE(WritePng(RenderPicture(Scene{}, 20, 20), closed, &error));
  EXPECT_FALSE(error.isEmpty());
  QBuffer open;
  open.open(QIODevice::WriteOnly);
  EXPECT_FALSE(WritePng(QImage(), open, &error));
}

}  // namespace
}  // namespace velquora
