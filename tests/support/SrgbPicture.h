// The picture a PNG file of ours reads back as: the same pixels, tagged with the sRGB colour space.
#pragma once

#include <QColorSpace>
#include <QImage>

namespace velquora::test {

// Every PNG the program writes says its colours are sRGB, and Qt's reader tags the image it
// reads with that colour space, which QImage's == compares along with the pixels.
inline QImage Srgb(QImage picture) {
  picture.setColorSpace(QColorSpace(QColorSpace::SRgb));
  return picture;
}

}  // namespace velquora::test
