// The labels of a motif's copies: their texts, colours and points.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "geometry/Complex.h"
#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "geometry/Vector.h"
#include "graphics/Color.h"
#include "models/Models.h"
#include "scene/DrawSettings.h"
#include "tiling/LabelReach.h"

namespace velquora {

inline constexpr Color kSegmentLabelColor = 255;
inline constexpr Color kElementLabelColor = 0xFFFFFF;
inline constexpr Point kDefaultLabelOffset{0.08, 0.03};

// A label's text keeps its own colour while it reads on the background at least this well
// (WCAG's contrast ratio for small text, from 1 for the same colour to 21 for black on
// white); below it the text is black or white, whichever stands out more. The labels are
// 8 pixels tall, so the ratio for small text is the one that applies.
inline constexpr double kMinLabelContrast = 4.5;

// WCAG's relative luminance of the sRGB colour, 0 for black to 1 for white, and the
// contrast ratio (lighter + 0.05) / (darker + 0.05) of two colours.
double RelativeLuminance(Color c);
double ContrastRatio(Color a, Color b);

// The colour a label meant to be `preferred` is drawn in on `background` (its cell keeps the
// background): `preferred` while ContrastRatio reaches kMinLabelContrast, else black or white.
// Black never wins over white on the default black background, so those pictures keep their
// white and red labels.
Color LabelColorOn(Color preferred, Color background);

// "s:j" or "[s:j]", and "s" or "[s]", numbers in plain signed decimal.
std::string SegmentLabel(int isometry, int pair, int orientation);
std::string ElementLabel(int isometry, int orientation);

// Where the element labels go in the fundamental frame: a quarter of the distance
// between the first two isometries' images of the centre, along a slanted direction,
// or (0.08, 0.03) when that is too small or there are fewer than two.
Point ElementLabelOffset(const Vector<Isometry>& isometries);

// Where a segment's label goes (its geodesic midpoint) and a copy's element label, in the
// model drawn.
inline Point SegmentLabelPoint(const Point& first, const Point& second, bool klein) {
  Point at;
  GeodesicPoint(first, second, 0.5, at);
  return klein ? PoincareToKlein(at) : at;
}

inline Point ElementLabelPoint(const Isometry& iso, const Point& offset, bool klein) {
  const Point at = Apply(iso, offset);
  return klein ? PoincareToKlein(at) : at;
}

// The same in any model (a DrawSettings::model value): the two disks as above, the other
// models through their forward maps.
inline Point LabelPointInModel(const Point& at, int model) {
  if (model == kKleinModel) return PoincareToKlein(at);
  if (model > kKleinModel && model <= kSquareModel) return ModelForward(model, at);
  return at;
}
inline Point SegmentLabelPointInModel(const Point& first, const Point& second, int model) {
  Point at;
  GeodesicPoint(first, second, 0.5, at);
  return LabelPointInModel(at, model);
}
inline Point ElementLabelPointInModel(const Isometry& iso, const Point& offset, int model) {
  return LabelPointInModel(Apply(iso, offset), model);
}
// SegmentLabelBox in any model: in the models past the two disks the box of the label
// point itself, found (none where it has no finite image).
inline std::optional<WorldBox> SegmentLabelBoxInModel(const Point& p, const Point& q, int model) {
  if (!(model > kKleinModel && model <= kSquareModel)) {
    return SegmentLabelBox(p, q, model == kKleinModel);
  }
  if (!(NormSquared(p.re, p.im) < 1.0 && NormSquared(q.re, q.im) < 1.0)) return std::nullopt;
  const Point at = SegmentLabelPointInModel(p, q, model);
  if (!std::isfinite(at.re) || !std::isfinite(at.im)) return std::nullopt;
  return WorldBox{at.re - kBoxMargin, at.im - kBoxMargin, at.re + kBoxMargin, at.im + kBoxMargin};
}

}  // namespace velquora
