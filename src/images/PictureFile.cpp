// Reading a user's picture: the header checked first, then decoded and made into mip levels.
#include "images/PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace velquora {

namespace {

constexpr int kBytesPerMegabyte = 1 << 20;
// The reader's own allocation guard, for formats whose header tells no size: the
// largest picture allowed, four bytes a pixel, and a megabyte to spare.
constexpr int kAllocationLimitMegabytes =
    static_cast<int>(kMaxPicturePixels * 4 / kBytesPerMegabyte + 1);

QString Named(const QString& path, const QString& why) {
  return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
}

QString LimitText() {
  return QStringLiteral("%1 pixels (%2 × %2)").arg(kMaxPicturePixels).arg(kMaxPictureSide);
}

// The problem with the file and its header, given a reader opened on it.
QString HeaderProblem(const QString& path, QImageReader& reader) {
  const QFileInfo info(path);
  if (!info.exists()) return Named(path, QStringLiteral("no such file"));
  if (info.isDir()) return Named(path, QStringLiteral("a folder, not a picture"));
  // A FIFO or a device would be read for as long as something writes to it.
  if (!info.isFile()) return Named(path, QStringLiteral("not a regular file, not a picture"));
  if (info.size() == 0) return Named(path, QStringLiteral("the file is empty"));
  if (!reader.canRead()) {
    return Named(path, QStringLiteral("not a picture in a format this program reads (%1)")
                           .arg(reader.errorString()));
  }
  const QSize size = reader.size();
  if (size.isValid() && (size.width() <= 0 || size.height() <= 0)) {
    return Named(path, QStringLiteral("the picture has no pixels"));
  }
  if (size.isValid() && static_cast<long long>(size.width()) * size.height() > kMaxPicturePixels) {
    return Named(path, QStringLiteral("the picture is %1 × %2 pixels, more than the limit of %3")
                           .arg(size.width())
                           .arg(size.height())
                           .arg(LimitText()));
  }
  return {};
}

void Prepare(QImageReader& reader) {
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(kAllocationLimitMegabytes);
}

}  // namespace

QString PictureHeaderProblem(const QString& path) {
  QImageReader reader(path);
  Prepare(reader);
  return HeaderProblem(path, reader);
}

PictureRead ReadPicture(const QString& path) {
  QImageReader reader(path);
  Prepare(reader);
  if (QString problem = HeaderProblem(path, reader); !problem.isEmpty()) return {{}, problem};
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    return {
        {},
        Named(path, QStringLiteral("the picture cannot be read (%1)").arg(reader.errorString()))};
  }
  if (static_cast<long long>(image.width()) * image.height() > kMaxPicturePixels) {
    return {{},
            Named(path, QStringLiteral("the picture is %1 × %2 pixels, more than the limit of %3")
                            .arg(image.width())
                            .arg(image.height())
                            .arg(LimitText()))};
  }
  return {BuildMipPicture(image), {}};
}

QStringList ReadablePictureSuffixes() {
  QStringList suffixes;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    suffixes << QStringLiteral("*.") + QString::fromLatin1(format);
  }
  return suffixes;
}

}  // namespace velquora
