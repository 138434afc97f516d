// Writing a finished picture to a BMP or PNG file without ever leaving a partial file.
#include "cli/ImageFile.h"

#include <QIODevice>

#include "graphics/BitmapFile.h"
#include "platform/SafeFile.h"

namespace velquora {

namespace {

bool WritePngFile(const QImage& image, const QString& path, QString* error) {
  return WriteFileSafely(
      path, [&](QIODevice& out) { return image.save(&out, "PNG"); }, error);
}

}  // namespace

bool WriteImageFile(const QImage& image, const QString& path, ImageFormat format, QString* error) {
  switch (format) {
    case ImageFormat::kBmp:
      return WriteBitmapFile(image, path, error);
    case ImageFormat::kPng:
      return WritePngFile(image, path, error);
  }
  *error = FileErrorMessage(path, QStringLiteral("unknown image format"));
  return false;
}

}  // namespace velquora
