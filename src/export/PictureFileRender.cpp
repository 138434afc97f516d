// A scene drawn at a size and written as a picture file: the SVG or raster branch, and its
// messages.
#include "export/PictureFileRender.h"

#include <QImage>
#include <new>
#include <string>
#include <system_error>

#include "export/PictureRender.h"
#include "export/SvgTarget.h"
#include "platform/SafeFile.h"

namespace velquora {

namespace {

std::optional<QString> DrawAndWrite(const Scene& scene, int width, int height, PictureFormat format,
                                    const QString& path, const PictureFileSteps& steps) {
  // The SVG target draws the same calls as the software back-end, into a document.
  // Its document goes to the file as it is written out, never whole in memory.
  const bool svg = format == PictureFormat::kSvg;
  SvgTarget document;
  bool drawn = false;
  QImage image;
  if (svg) {
    drawn = DrawSvg(document, scene, width, height, steps.progress, steps.stats);
  } else {
    image = RenderPicture(scene, width, height, steps.progress, steps.stats, steps.pictureMade);
    drawn = !image.isNull();
  }
  if (steps.beforeWrite && !steps.beforeWrite()) return std::nullopt;
  if (!drawn) {
    return FileErrorMessage(
        path, QStringLiteral("a picture of %1 x %2 pixels cannot be made").arg(width).arg(height));
  }
  QString error;
  const bool written = svg ? WriteSvgPicture(document, path, &error)
                           : WriteImagePicture(image, path, format, &error);
  if (written) return std::nullopt;
  return error;
}

}  // namespace

QString OutOfMemoryMessage(const QString& path, int width, int height, int vertices) {
  return FileErrorMessage(
      path, QStringLiteral("not enough memory for a picture of %1 x %2 with %3 vertices")
                .arg(width)
                .arg(height)
                .arg(vertices));
}

std::optional<QString> RenderPictureFile(const Scene& scene, int width, int height,
                                         PictureFormat format, const QString& path,
                                         const PictureFileSteps& steps) {
  // Everything the picture holds grows with its size, its vertices and its labels; what
  // cannot be had ends the picture, not the program.
  try {
    return DrawAndWrite(scene, width, height, format, path, steps);
  } catch (const std::bad_alloc&) {
  } catch (const std::system_error&) {  // a drawing thread that could not start
  }
  return OutOfMemoryMessage(path, width, height, scene.drawSettings.maxVertices);
}

}  // namespace velquora
