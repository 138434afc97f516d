// Small labelled pictures for the label tests: the target that draws every label, and copies put in
// place.
#pragma once

#include <QImage>
#include <string>
#include <string_view>

#include "geometry/Complex.h"
#include "geometry/Isometry.h"
#include "graphics/Color.h"
#include "graphics/DrawTarget.h"
#include "graphics/QtColor.h"
#include "graphics/SoftwareTarget.h"

namespace velquora::test {

// The software back-end as it was before it told where texts land: every label is drawn,
// and without the labels' places no memo of painted pixels leaves a line out either.
class EveryLabelDrawn : public SoftwareTarget {
 public:
  bool TextBoxesCentred(const std::string&, double, double, PixelBox*, PixelBox*) override {
    return false;
  }
  bool TextReachBound(std::string_view, PixelBox*) override { return false; }
};

// The scenes' colours: label cells take the background, as the software back-end fills
// them with the colour it was last cleared to.
inline constexpr Color kSceneBackground = MakeColor(0, 0, 0);
inline constexpr Color kSceneLine = MakeColor(0, 160, 0);

// A width x height picture of the world window [-halfWidth, halfWidth] x [-halfHeight,
// halfHeight], cleared to kSceneBackground, drawing plain lines in kSceneLine.
inline void PrepareScene(SoftwareTarget& g, int width, int height, double halfWidth,
                         double halfHeight) {
  g.width = width;
  g.height = height;
  g.SetWorldWindow(-halfWidth, halfWidth, -halfHeight, halfHeight);
  g.Resize();
  g.SetAntialias(false);
  g.Clear(kSceneBackground);
  g.SetColor(kSceneLine);
}

inline QRgb RgbOfColor(Color c) {
  return ToQColor(c).rgb();
}

// The world point at the centre of pixel (x, y).
inline Point PixelCentre(const DrawTarget& g, int x, int y) {
  return {(x + 0.5 - g.offsetX) / g.scaleX, (y + 0.5 - g.offsetY) / g.scaleY};
}

// An isometry that takes `from` to `to`: `from` to the centre, the centre to `to`.
inline Isometry Taking(Point from, Point to) {
  return Compose(Translation(to), Inverse(Translation(from)));
}

// Far to the right of the scenes' windows (none reaches beyond 0.3): copies moved here
// draw nothing in the picture, and their labels lie outside it.
inline Isometry OutOfSight() {
  return Translation({0.9, 0.0});
}

}  // namespace velquora::test
