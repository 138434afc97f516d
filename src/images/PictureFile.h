// Reading a user's picture for an image tiling through Qt's image readers, within a size limit.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "images/MipPicture.h"

namespace velquora {

// Pictures with more pixels than this are refused from their header, before a byte of
// them is decoded: the picture and its levels take about 5.3 bytes a pixel.
inline constexpr long long kMaxPictureSide = 8192;
inline constexpr long long kMaxPicturePixels = kMaxPictureSide * kMaxPictureSide;

// A picture read, or why not (one line naming the file).
struct PictureRead {
  std::optional<MipPicture> picture;
  QString error;
};

// The picture at `path` in whatever format its contents are (PNG, JPEG, WebP, BMP, SVG:
// every format QImageReader lists), as mip levels. An empty, truncated or damaged file
// and one above kMaxPicturePixels are refused; nothing is thrown.
PictureRead ReadPicture(const QString& path);

// Checks the header alone: the error ReadPicture would give for a file that is missing,
// empty, of no known format or too large; an empty string when it looks readable.
QString PictureHeaderProblem(const QString& path);

// The suffixes of the readable formats, as "*.png" and so on, for an open dialog.
QStringList ReadablePictureSuffixes();

}  // namespace velquora
