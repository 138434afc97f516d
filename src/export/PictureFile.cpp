// Picture files: format names and filters, and the writers behind one whole-or-nothing file write.
#include "export/PictureFile.h"

#include <QFileInfo>
#include <QIODevice>

#include "export/BitmapFile.h"
#include "export/PngFile.h"
#include "export/SvgTarget.h"
#include "platform/SafeFile.h"

namespace velquora {

namespace {

// The safe writer's streaming function, with the encoder's reason kept for the message.
bool WriteWholeFile(const QString& path, const std::function<bool(QIODevice&, QString*)>& write,
                    QString* error) {
  // Filled by the encoder through the lambda while WriteFileSafely runs, hence declared outside
  // the call.
  QString why;
  if (WriteFileSafely(
          path, [&](QIODevice& out) { return write(out, &why); }, error))
    return true;
  // The encoder's reason replaces the message WriteFileSafely left. When the encoder gave none,
  // that message stands. A null error is allowed.
  if (error != nullptr && !why.isEmpty()) *error = FileErrorMessage(path, why);
  return false;
}

}  // namespace

QString PictureSuffix(PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng:
      return QStringLiteral("png");
    case PictureFormat::kSvg:
      return QStringLiteral("svg");
    case PictureFormat::kBmp:
      return QStringLiteral("bmp");
    case PictureFormat::kPdf:
      return QStringLiteral("pdf");
  }
  return {};
}

QString PictureFilter(PictureFormat format) {
  QString name;
  switch (format) {
    case PictureFormat::kPng:
      name = QStringLiteral("PNG Images");
      break;
    case PictureFormat::kSvg:
      name = QStringLiteral("SVG Drawings");
      break;
    case PictureFormat::kBmp:
      name = QStringLiteral("Bitmap Image Files");
      break;
    case PictureFormat::kPdf:
      name = QStringLiteral("PDF Documents");
      break;
  }
  // Both places are filled by one arg call, giving for instance "PNG Images (*.png);;All Files
  // (*.*)".
  return QStringLiteral("%1 (*.%2);;All Files (*.*)").arg(name, PictureSuffix(format));
}

std::optional<PictureFormat> PictureFormatOfPath(const QString& path) {
  // Only the part after the last dot counts, so "plan.v2.PNG" is a PNG. A path without an
  // extension gives an empty suffix, which matches no format.
  const QString suffix = QFileInfo(path).suffix().toLower();
  for (const PictureFormat format : kPictureFormats) {
    if (suffix == PictureSuffix(format)) return format;
  }
  return std::nullopt;
}

bool WriteImagePicture(const QImage& image, const QString& path, PictureFormat format,
                       QString* error) {
  // BMP goes directly to its own file writer, while PNG is encoded into the device that
  // WriteWholeFile supplies. The two document formats cannot be made from an image, so they fall
  // through to the message before any file is touched.
  switch (format) {
    case PictureFormat::kBmp:
      return WriteBitmapFile(image, path, error);
    case PictureFormat::kPng:
      return WriteWholeFile(
          path, [&image](QIODevice& out, QString* why) { return WritePng(image, out, why); },
          error);
    case PictureFormat::kSvg:
    case PictureFormat::kPdf:
      break;
  }
  if (error != nullptr) *error = FileErrorMessage(path, QStringLiteral("not a picture format"));
  return false;
}

bool WriteSvgPicture(const std::string& document, const QString& path, QString* error) {
  // The lambda holds the document by reference, so it is not copied, and it runs within this call.
  return WriteWholeFile(
      path,
      [&document](QIODevice& out, QString* why) {
        const qint64 n = static_cast<qint64>(document.size());
        // A short count is a failure just as the -1 of a device error is; the device's reason is
        // taken at once, while it still describes this write.
        if (out.write(document.data(), n) == n) return true;
        *why = out.errorString();
        return false;
      },
      error);
}

bool WritePdfPicture(const QByteArray& document, const QString& path, QString* error) {
  return WriteWholeFile(
      path,
      [&document](QIODevice& out, QString* why) {
        // QByteArray carries its own length, so zero bytes inside the PDF are written like any
        // others.
        if (out.write(document) == document.size()) return true;
        *why = out.errorString();
        return false;
      },
      error);
}

bool WriteSvgPicture(const SvgTarget& svg, const QString& path, QString* error) {
  return WriteWholeFile(
      path,
      [&svg](QIODevice& out, QString* why) {
        // Each piece of text goes to the device as WriteDocument hands it over, and the callback's
        // result tells it whether the whole piece was taken. The reason is read from the device
        // afterwards, once WriteDocument has reported failure.
        const bool written = svg.WriteDocument([&out](std::string_view text) {
          const qint64 n = static_cast<qint64>(text.size());
          return out.write(text.data(), n) == n;
        });
        if (!written) *why = out.errorString();
        return written;
      },
      error);
}

}  // namespace velquora
