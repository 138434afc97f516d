// Writing a finished picture to a BMP or PNG file without ever leaving a partial file.
#include "cli/ImageFile.h"

#include <QDir>
#include <QSaveFile>

#include "graphics/BitmapFile.h"

namespace velquora {

namespace {

// QSaveFile writes a temporary file in the target's folder and renames it on commit;
// a cancelled or failed file is removed. Writing in place as a fallback would break
// the promise of no partial file, so it stays off (QSaveFile's default).
bool WritePngFile(const QImage& image, const QString& path, QString* error) {
  // The same wording as the BMP writer's.
  const auto fail = [&](const QString& why) {
    *error = QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(path), why);
    return false;
  };
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  if (!image.save(&file, "PNG")) {
    const QString why = file.error() != QFileDevice::NoError
                            ? file.errorString()
                            : QStringLiteral("the PNG encoder failed");
    file.cancelWriting();  // the temporary file goes with `file`
    return fail(why);
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

}  // namespace

bool WriteImageFile(const QImage& image, const QString& path, ImageFormat format, QString* error) {
  switch (format) {
    case ImageFormat::kBmp:
      return WriteBitmapFile(image, path, error);
    case ImageFormat::kPng:
      return WritePngFile(image, path, error);
  }
  *error = QStringLiteral("Cannot write \"%1\": unknown image format").arg(path);
  return false;
}

}  // namespace velquora
