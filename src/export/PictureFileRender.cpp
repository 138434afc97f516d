// A scene drawn at a size and written as a picture file: the SVG or raster branch, and its
// messages.
#include "export/PictureFileRender.h"

#include <QImage>
#include <string>

#include "export/PictureRender.h"
#include "platform/SafeFile.h"

namespace velquora {

std::optional<QString> RenderPictureFile(const Scene& scene, int width, int height,
                                         PictureFormat format, const QString& path,
                                         const PictureFileSteps& steps) {
  // The SVG target draws the same calls as the software back-end, into a document.
  const bool svg = format == PictureFormat::kSvg;
  std::optional<std::string> document;
  QImage image;
  if (svg) {
    document = RenderSvg(scene, width, height, steps.progress, steps.stats);
  } else {
    image = RenderPicture(scene, width, height, steps.progress, steps.stats);
  }
  if (steps.beforeWrite && !steps.beforeWrite()) return std::nullopt;
  if (svg ? !document : image.isNull()) {
    return FileErrorMessage(
        path, QStringLiteral("a picture of %1 x %2 pixels cannot be made").arg(width).arg(height));
  }
  QString error;
  const bool written = svg ? WriteSvgPicture(*document, path, &error)
                           : WriteImagePicture(image, path, format, &error);
  if (written) return std::nullopt;
  return error;
}

}  // namespace velquora
