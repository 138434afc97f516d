// One pixel: model point, disk point, view, fold, face and lines, with the rim's averages.
#include "pixels/PixelShading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/ColorMix.h"
#include "graphics/DrawTarget.h"

namespace velquora {

namespace {

// Paints c over s as far as it covers the pixel.
void Over(ColorMix& s, Color c, double coverage) {
  if (!(coverage > 0.0)) return;
  s = Blend(s, MixOf(c), coverage);
}

// How much of the pixel a line of `halfWidth` covers whose middle lies `distance` pixels
// away: a box filter across the line with antialiasing, else the pixels within half the
// width.
double Coverage(const PixelScene& scene, double halfWidth, double distance) {
  if (!scene.antialias) return distance <= halfWidth ? 1.0 : 0.0;
  return std::clamp(halfWidth + 0.5 - distance, 0.0, 1.0);
}

double Coverage(const PixelScene& scene, double distance) {
  return Coverage(scene, scene.halfWidth, distance);
}

// The farthest a covered pixel's centre lies from a line of `halfWidth`.
double Reach(const PixelScene& scene, double halfWidth) {
  return scene.antialias ? halfWidth + 0.5 : halfWidth;
}

double Reach(const PixelScene& scene) {
  return Reach(scene, scene.halfWidth);
}

// A short step in the disk at the pixel's point, and where the view's inverse and the
// fold took it: u -> factor * u, or factor * conj(u) when `conjugate`.
struct StepMap {
  Point factor{1.0, 0.0};
  bool conjugate = false;
  Point Back(Point u) const {
    const Point v = u / factor;
    return conjugate ? Conj(v) : v;
  }
};

// Everything a pixel's distances need: its disk point, its scale (pixels per hyperbolic
// unit, before the model's stretch, and the least after it), the model's stretch there
// and the step map.
struct PixelPoint {
  Point disk;
  double scale = 0.0;
  double leastScale = 0.0;
  LocalStretch stretch;
  StepMap steps;
};

// Pixels from the point (lifted to `lifted`, where the step map took the disk point) to
// the nearest point of a reach: the hyperbolic distance at the model's scale in the
// direction of that point; only a lower bound past `farthest` pixels.
double PixelDistance(const PixelPoint& at, const Minkowski& lifted, const SegmentReach& reach,
                     double farthest) {
  const double least = reach.distance * at.leastScale;
  if (at.stretch.Even() || least > farthest) return least;
  const Point direction = at.steps.Back(ReachDirection(lifted, reach));
  if (!(direction.re != 0.0 || direction.im != 0.0)) return least;
  return reach.distance * at.scale * at.stretch.Along(direction);
}

double PixelDistance(const PixelScene& scene, const PixelPoint& at, const Minkowski& lifted,
                     const SegmentReach& reach) {
  return PixelDistance(at, lifted, reach, Reach(scene));
}

// The faces' average (or the image's colour at the pixel, which averages its own copies)
// under each figure's share of the area, at the pixel's scale.
ColorMix FarShade(const PixelScene& scene, const PixelTiling& tiling, double scale,
                  const std::optional<Color>& image) {
  ColorMix s = MixOf(image ? *image : tiling.faces ? tiling.faceAverage : scene.background);
  const double lineWidth = 2.0 * scene.halfWidth / scale;  // hyperbolic
  for (const PixelFigure& figure : tiling.figures.figures) {
    Over(s, figure.colour, std::min(1.0, figure.density * lineWidth));
  }
  for (const PixelStroke& stroke : tiling.strokes) {
    Over(s, stroke.colour, std::min(1.0, stroke.density * 2.0 * stroke.halfWidth / scale));
  }
  return s;
}

// The strokes over the figures, each at its own width; a point folded by an odd number
// of reflections sees their mirror image.
void ShadeStrokes(const PixelScene& scene, const PixelTiling& tiling, const PixelPoint& at,
                  const Minkowski& lifted, bool odd, ColorMix& s) {
  if (tiling.strokes.empty()) return;
  const Point klein{lifted.x / lifted.t, lifted.y / lifted.t};
  for (const PixelStroke& stroke : tiling.strokes) {
    const double farthest = Reach(scene, stroke.halfWidth);
    const double within = farthest / at.leastScale;  // hyperbolic
    const SegmentReach reach = stroke.Nearest(lifted, klein, odd, within);
    if (!(reach.distance <= within)) continue;
    Over(s, stroke.colour,
         Coverage(scene, stroke.halfWidth, PixelDistance(at, lifted, reach, farthest)));
  }
}

ColorMix SampleShade(const PixelScene& scene, const PixelTiling& tiling, const PixelPoint& at,
                     const FoldedPoint& folded, const std::optional<Color>& image) {
  const Minkowski lifted = Lift(folded.point);
  const bool odd = folded.Odd();
  ColorMix s = MixOf(
      image          ? *image
      : tiling.faces ? FaceColor(tiling.faces->KindAt(lifted, folded.point, odd), scene.settings)
                     : scene.background);
  for (const PixelFigure& figure : tiling.figures.figures) {
    const SegmentReach reach = figure.Nearest(lifted, odd);
    Over(s, figure.colour, Coverage(scene, PixelDistance(scene, at, lifted, reach)));
  }
  ShadeStrokes(scene, tiling, at, lifted, odd, s);
  return s;
}

// The view's inverse at z, with the factor of its derivative: Apply maps w = z (or
// conj(z)) by (a w + b) / (c w + 1), c = conj(b) a, whose derivative is
// a (1 - |b|^2) / (c w + 1)^2.
Point ApplyWithSteps(const Isometry& m, Point z, StepMap& steps) {
  const bool reversed = m.orientation < 0;
  const Point w = reversed ? Conj(z) : z;
  const Point d = (Conj(m.b) * m.a) * w + Point{1.0, 0.0};
  const double outside = 1.0 - (m.b.re * m.b.re + m.b.im * m.b.im);
  steps = {(m.a * outside) / (d * d), reversed};
  return Apply(m, z);
}

// The fold composed after the view's inverse: u -> A (D u*)*, conjugations counted.
StepMap AfterFold(const StepMap& view, const FoldedPoint& folded) {
  const Point d = folded.Odd() ? Conj(view.factor) : view.factor;
  return {folded.derivative * d, view.conjugate != folded.Odd()};
}

// The image fill's colour at the pixel whose disk point `disk` the view's inverse took to
// `unfolded`, which `folded` took into the triangle when the pixel is folded: the pixel's
// width in the model becomes a footprint in the disk by the model's least stretch there
// (the widest the pixel can be in the disk, so that copies are never sampled finer than a
// pixel shows them), then moves with the view. A pixel not folded, at the rim, is left to
// the tiling's own fold.
std::optional<Color> ImageColor(const PixelScene& scene, const PixelTiling& tiling, Point disk,
                                Point unfolded, const std::optional<FoldedPoint>& folded) {
  if (!tiling.image) return std::nullopt;
  const ImageTiling& image = *tiling.image;
  const double footprint =
      MovedFootprint(disk, unfolded, 1.0 / (scene.pixelsPerUnit * scene.model.LeastStretch(disk)));
  if (!folded) return ImageColorAt(image, *tiling.picture, unfolded, footprint);
  // Only Face reads where the fold took the origin.
  const TriangleRest rest{
      folded->point, folded->Odd(),
      image.mapping == kImageMappingFace ? FoldedOrigin(unfolded, *folded) : Point{0.0, 0.0}};
  return ImageColorAt(image, *tiling.picture, unfolded, rest, footprint);
}

ColorMix ShadeTiling(const PixelScene& scene, const PixelTiling& tiling, Point disk) {
  const double s = disk.re * disk.re + disk.im * disk.im;
  PixelPoint at;
  at.disk = disk;
  // The Poincaré disk's length per hyperbolic length is (1 - |z|^2) / 2.
  at.scale = scene.pixelsPerUnit * (1.0 - s) * 0.5;
  at.stretch = scene.model.StretchAt(disk);
  at.leastScale = at.scale * at.stretch.least;
  StepMap viewSteps;
  const Point unfolded = ApplyWithSteps(scene.inverseView, disk, viewSteps);
  const double across = at.leastScale * tiling.triangleSize;
  const std::optional<FoldedPoint> folded =
      across < kFoldBound ? std::nullopt : tiling.fold.Fold(unfolded, kMaxReflections);
  const std::optional<Color> image = ImageColor(scene, tiling, disk, unfolded, folded);
  ColorMix shade;
  if (!folded) {
    shade = FarShade(scene, tiling, at.leastScale, image);
  } else {
    at.steps = AfterFold(viewSteps, *folded);
    shade = SampleShade(scene, tiling, at, *folded, image);
    if (across < kSharpTriangle) {
      const double u = std::log(across / kFoldBound) / std::log(kSharpTriangle / kFoldBound);
      const ColorMix far = FarShade(scene, tiling, at.leastScale, image);
      const double keep = u * u * u;
      shade = Blend(far, shade, keep);
    }
  }
  if (scene.schwarzTriangle) {
    // The lines renderer outlines the triangle under the view in white and flood-fills
    // its inside; the unfolded point tells.
    if (tiling.fold.Inside(unfolded)) Over(shade, kFloodFillColor, 1.0);
    at.steps = viewSteps;
    const Minkowski lifted = Lift(unfolded);
    double nearest = std::numeric_limits<double>::infinity();
    for (const GeodesicSegment& side : tiling.schwarzSides) {
      nearest = std::min(nearest, PixelDistance(scene, at, lifted, side.Reach(lifted)));
    }
    Over(shade, kSchwarzOutlineColor, Coverage(scene, nearest));
  }
  return shade;
}

std::uint8_t Channel(double v) {
  return static_cast<std::uint8_t>(RoundedLevel(v));
}

}  // namespace

Rgb ShadePixel(const PixelScene& scene, double x, double y) {
  const PixelPlacement& place = scene.placement;
  const Point world{(x - place.offsetX) / place.scaleX, (y - place.offsetY) / place.scaleY};
  ColorMix shade = MixOf(scene.background);
  if (scene.tiling) {
    if (const std::optional<Point> disk = scene.model.ToDisk(world)) {
      shade = ShadeTiling(scene, *scene.tiling, *disk);
    }
  }
  if (scene.boundary) {
    const double distance = scene.model.RimDistance(world) * scene.pixelsPerUnit;
    Over(shade, scene.boundaryColor, Coverage(scene, distance));
  }
  return {Channel(shade.r), Channel(shade.g), Channel(shade.b)};
}

}  // namespace velquora
