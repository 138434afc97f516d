// A scene drawn at a size and written as a picture file: the SVG, PDF or raster branch, and its
// messages.
#include "export/PictureFileRender.h"

#include <QImage>
#include <QPainter>
#include <new>
#include <string>
#include <system_error>

#include "export/PdfFile.h"
#include "export/PictureRender.h"
#include "export/SvgTarget.h"
#include "export/SvgWriter.h"
#include "platform/SafeFile.h"

namespace velquora {

namespace {

// The raster picture painted through the painter target, for a line width of its own.
QImage PaintPicture(const Scene& scene, const PictureSpec& spec, const PictureFileSteps& steps) {
  if (!PictureSizeValid(spec.size.width, spec.size.height)) return {};
  QImage image(spec.size.width, spec.size.height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  if (steps.pictureMade) steps.pictureMade();
  QPainter painter(&image);
  const bool drawn = PaintScene(painter, QRectF(0, 0, spec.size.width, spec.size.height), scene,
                                spec, {.progress = steps.progress, .stats = steps.stats});
  return drawn ? image : QImage();
}

// The SVG header's size for the spec: its unit's, and the line width of its own.
svg::DocumentSize SvgSize(const PictureSpec& spec) {
  svg::DocumentSize size;
  if (spec.size.unit != LengthUnit::kPixel) {
    size.unit = std::string(UnitName(spec.size.unit));
    size.width = spec.size.unitWidth;
    size.height = spec.size.unitHeight;
  }
  size.strokeWidth = LineWidthPixels(spec.lineWidth, spec.size.Resolution());
  return size;
}

std::optional<QString> DrawAndWrite(const Scene& scene, const PictureSpec& spec,
                                    PictureFormat format, const QString& path,
                                    const PictureFileSteps& steps) {
  const int width = spec.size.width;
  const int height = spec.size.height;
  // The SVG target draws the same calls as the software back-end, into a document.
  // Its document goes to the file as it is written out, never whole in memory.
  const bool svg = format == PictureFormat::kSvg;
  const bool pdf = format == PictureFormat::kPdf;
  SvgTarget document;
  std::optional<QByteArray> pdfDocument;
  bool drawn = false;
  QImage image;
  if (svg) {
    document.SetDocumentSize(SvgSize(spec));
    drawn = DrawSvg(document, scene, width, height, steps.progress, steps.stats);
  } else if (pdf) {
    if (PictureSizeValid(width, height)) {
      pdfDocument = RenderPdf(scene, spec, {.progress = steps.progress, .stats = steps.stats});
    }
    drawn = pdfDocument.has_value();
  } else {
    image =
        spec.lineWidth.kind == LineWidth::Kind::kScene
            ? RenderPicture(scene, width, height, steps.progress, steps.stats, steps.pictureMade)
            : PaintPicture(scene, spec, steps);
    drawn = !image.isNull();
    // Set once drawn: the labels' glyphs are made for the picture's own resolution.
    if (drawn && spec.size.dotsPerInch > 0.0) {
      image.setDotsPerMeterX(spec.size.DotsPerMetre());
      image.setDotsPerMeterY(spec.size.DotsPerMetre());
    }
  }
  if (steps.beforeWrite && !steps.beforeWrite()) return std::nullopt;
  if (!drawn) {
    return FileErrorMessage(
        path, QStringLiteral("a picture of %1 x %2 pixels cannot be made").arg(width).arg(height));
  }
  QString error;
  const bool written = svg   ? WriteSvgPicture(document, path, &error)
                       : pdf ? WritePdfPicture(*pdfDocument, path, &error)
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
  return RenderPictureFile(scene, PixelSpec(width, height), format, path, steps);
}

std::optional<QString> RenderPictureFile(const Scene& scene, const PictureSpec& spec,
                                         PictureFormat format, const QString& path,
                                         const PictureFileSteps& steps) {
  // Everything the picture holds grows with its size, its vertices and its labels; what
  // cannot be had ends the picture, not the program.
  try {
    return DrawAndWrite(scene, spec, format, path, steps);
  } catch (const std::bad_alloc&) {
  } catch (const std::system_error&) {  // a drawing thread that could not start
  }
  return OutOfMemoryMessage(path, spec.size.width, spec.size.height,
                            scene.drawSettings.maxVertices);
}

}  // namespace velquora
