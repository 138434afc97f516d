// PDF pictures: the page and the picture's place on it, and the scene painted on any painter.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

#include "export/PhysicalSize.h"
#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

class QPainter;

namespace velquora {

inline constexpr double kPointsPerInch = 72.0;
// The PDF writer's resolution: its painter's units per inch, which a picture's pixels are
// scaled to (a picture at 300 dpi has 4 units to its pixel).
inline constexpr int kPdfResolution = 1200;
// The finest a per-pixel part is painted on a page (a printer's usual resolution), and the
// most pixels its raster may have.
inline constexpr double kFinestRasterDotsPerInch = 600.0;
inline constexpr long long kMaxRasterPixels = 8192LL * 8192LL;

// A page and the picture on it, in points.
struct PdfPage {
  QSizeF page;
  QRectF picture;
};

// The spec's picture at its physical size (its pixels at its resolution) on a page of that
// size, or centred on the spec's paper within kPaperMarginMillimetres, made smaller to fit
// when it is larger.
PdfPage PlacePicture(const PictureSpec& spec);
// A picture of the natural size made as large as fits in `area` (with `mayGrow`; else
// never larger than natural), proportions kept, and centred: the rectangle it takes there.
QRectF CentredPicture(const QRectF& area, const QSizeF& natural, bool mayGrow);

// What PaintScene draws with.
struct PaintSteps {
  const RenderProgress* progress = nullptr;
  RenderStats* stats = nullptr;
};

// Draws the scene as a picture of the spec's pixels onto `painter` into `area` (in the
// painter's device coordinates, proportions kept), as vector lines, curves, faces and text,
// with the spec's line width, over a raster of what the per-pixel renderer draws of it
// (PixelPart: the whole picture for the Pixels renderer). False when the drawing was
// stopped.
bool PaintScene(QPainter& painter, const QRectF& area, const Scene& scene, const PictureSpec& spec,
                const PaintSteps& steps = {});

// Draws the scene into a PDF document of PlacePicture's page; nothing when it was stopped.
std::optional<QByteArray> RenderPdf(const Scene& scene, const PictureSpec& spec,
                                    const PaintSteps& steps = {});

}  // namespace velquora
