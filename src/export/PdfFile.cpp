// The PDF page of a picture, the scene painted through the painter target, and Qt's PDF writer.
#include "export/PdfFile.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

#include "export/PainterTarget.h"
#include "graphics/ClientArea.h"
#include "graphics/PixelBuffer.h"
#include "pixels/PixelRender.h"
#include "pixels/SceneRender.h"

namespace velquora {

namespace {

double PointsOfMillimetres(double mm) {
  return mm / kMillimetresPerInch * kPointsPerInch;
}

// The per-pixel part of a scene (PixelPart) painted as one raster over the picture's
// w × h pixels, fitted as `fitted` is: at the painter's resolution (`scale` device pixels
// to a picture pixel), but no finer than kFinestRasterDotsPerInch nor larger than
// kMaxRasterPixels. `progress` is asked as RenderPixels asks it. Throws std::bad_alloc
// when the raster cannot be had; false when the progress stopped it.
bool PaintPixelPart(QPainter& painter, const DrawTarget& fitted, const Scene& part,
                    const PictureSpec& spec, double scale, const RenderProgress* progress) {
  const int w = spec.size.width;
  const int h = spec.size.height;
  double k = std::min(scale, kFinestRasterDotsPerInch / spec.size.Resolution());
  k = std::min(k, std::sqrt(static_cast<double>(kMaxRasterPixels) / (static_cast<double>(w) * h)));
  const int rasterWidth = std::max(1, static_cast<int>(std::ceil(w * k)));
  const int rasterHeight = std::max(1, static_cast<int>(std::ceil(h * k)));
  QImage raster(rasterWidth, rasterHeight, QImage::Format_RGB888);
  if (raster.isNull()) throw std::bad_alloc();
  const double kx = static_cast<double>(rasterWidth) / w;
  const double ky = static_cast<double>(rasterHeight) / h;
  const PixelBuffer pixels{raster.bits(), raster.bytesPerLine(), rasterWidth, rasterHeight};
  // Line widths are pixels of the picture, kx of the raster's each.
  const auto finer = [kx](int width) {
    return std::max(1, static_cast<int>(std::lround(std::max(width, 1) * kx)));
  };
  Scene fine = part;
  fine.lineThickness = finer(part.lineThickness);
  for (MotifStroke& stroke : fine.motif.strokes) stroke.width = finer(stroke.width);
  if (!RenderPixels(
          pixels, fine,
          {fitted.scaleX * kx, fitted.scaleY * ky, fitted.offsetX * kx, fitted.offsetY * ky},
          progress)) {
    return false;
  }
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Qt's PDF writer stores a colour image as JPEG whatever its format (an alpha channel
  // only adds a mask): at the raster's resolution its rounding stays under a picture pixel.
  painter.drawImage(QRectF(0, 0, w, h), raster);
  painter.restore();
  return true;
}

}  // namespace

QRectF CentredPicture(const QRectF& area, const QSizeF& natural, bool mayGrow) {
  if (natural.isEmpty() || area.isEmpty()) return {};
  const double fit = std::min(area.width() / natural.width(), area.height() / natural.height());
  const double scale = mayGrow ? fit : std::min(1.0, fit);
  const QSizeF size = natural * scale;
  return {area.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

PdfPage PlacePicture(const PictureSpec& spec) {
  const QSizeF natural(spec.size.WidthInches() * kPointsPerInch,
                       spec.size.HeightInches() * kPointsPerInch);
  if (spec.paper == Paper::kNone) return {natural, QRectF(QPointF(0, 0), natural)};
  const QSizeF page(PointsOfMillimetres(PaperWidthMillimetres(spec.paper)),
                    PointsOfMillimetres(PaperHeightMillimetres(spec.paper)));
  const double margin = PointsOfMillimetres(kPaperMarginMillimetres);
  const QRectF inside(margin, margin, page.width() - 2 * margin, page.height() - 2 * margin);
  return {page, CentredPicture(inside, natural, false)};
}

bool PaintScene(QPainter& painter, const QRectF& area, const Scene& scene, const PictureSpec& spec,
                const PaintSteps& steps) {
  const QRectF placed = CentredPicture(area, QSizeF(spec.size.width, spec.size.height), true);
  const double scale = placed.width() / spec.size.width;  // device pixels per picture pixel
  painter.save();
  painter.setClipRect(placed);
  painter.translate(placed.topLeft());
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing, scene.antialias);
  PainterTarget target(painter, scale);
  target.SetFixedLineWidth(LineWidthPixels(spec.lineWidth, spec.size.Resolution()));
  // The background first: Clear paints the picture's rectangle.
  FitWorldWindow(target, spec.size.width, spec.size.height);
  target.Clear(scene.drawSettings.backgroundColor);
  RenderStats counted;
  const std::optional<Scene> pixelPart = PixelPart(scene);
  // The raster's rows only ask the lines' progress whether to stop.
  const RenderProgress fillProgress = FillProgress(steps.progress);
  if (pixelPart && !PaintPixelPart(painter, target, *pixelPart, spec, scale,
                                   fillProgress ? &fillProgress : nullptr)) {
    counted.stopped = true;
  } else if (scene.renderer == kPixelsRenderer) {
    PixelOutputs(scene, {.stats = &counted});
  } else {
    RenderTessellationOver(target, scene, {.stats = &counted, .progress = steps.progress});
  }
  painter.restore();
  if (steps.stats != nullptr) *steps.stats = counted;
  return !counted.stopped;
}

std::optional<QByteArray> RenderPdf(const Scene& scene, const PictureSpec& spec,
                                    const PaintSteps& steps) {
  const PdfPage page = PlacePicture(spec);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool drawn = false;
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Velquora"));
    writer.setResolution(kPdfResolution);
    writer.setPageSize(
        QPageSize(page.page / kPointsPerInch * kMillimetresPerInch, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double units = kPdfResolution / kPointsPerInch;
    const QRectF area(page.picture.topLeft() * units, page.picture.size() * units);
    drawn = PaintScene(painter, area, scene, spec, steps);
  }
  if (!drawn) return std::nullopt;
  return bytes;
}

}  // namespace velquora
