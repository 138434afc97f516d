// The PDF page of a picture, the scene painted through the painter target, and Qt's PDF writer.
#include "export/PdfFile.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <optional>

#include "export/PainterTarget.h"
#include "graphics/ClientArea.h"

namespace velquora {

namespace {

double PointsOfMillimetres(double mm) {
  return mm / kMillimetresPerInch * kPointsPerInch;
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
  RenderTessellation(target, scene, {.stats = &counted, .progress = steps.progress});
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
