// Which face of the fill a folded point lies in, and the faces' average colour.
#pragma once

#include <array>
#include <optional>

#include "geometry/Complex.h"
#include "geometry/Vector.h"
#include "pixels/Hyperboloid.h"
#include "scene/DrawSettings.h"
#include "tiling/FaceRegions.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

// The faces of the settings' fill mode, seen from a point of the fundamental triangle:
// the same kinds and colours as the fill pass of the lines renderer. `odd` tells that the
// point was folded there by an odd number of reflections: it lies in a mirror image of a
// rotated copy, which the triangles mode colours as edge faces and where the snub, which
// has one hand, shows the other.
class FaceFinder {
 public:
  // The OpenGL shader takes the same numbers as its uniforms.
  friend struct PixelShaderData;

  // None when the mode is not a fill or the Wythoff point cannot be built.
  static std::optional<FaceFinder> Make(const TilingFrame& frame,
                                        const Vector<double>& coefficients,
                                        const DrawSettings& settings);

  FaceKind KindAt(const Minkowski& point, Point disk, bool odd) const;

  // The faces' colours averaged over the triangle by hyperbolic area, both hands and
  // both kinds of copy alike: the colour of a region too fine to show.
  Color Average(const DrawSettings& settings) const;

 private:
  // A convex polygon around a centre, by the two sides at one of its corners: enough
  // for points seen from the centre within two sides' angles of that corner, which
  // holds for every point of the triangle and of its image under the half-turn about M.
  struct Corner {
    Minkowski first;  // side normals, signed so that the centre's side is positive
    Minkowski second;
    bool Holds(const Minkowski& x) const { return Dot(x, first) > 0.0 && Dot(x, second) > 0.0; }
  };
  struct SnubHand {
    Corner aroundVertex;  // the q-gon around V
    Corner aroundCentre;  // the p-gon around the hand's face centre
  };

  FaceFinder() = default;
  FaceKind SnubKindAt(const Minkowski& point, Point disk, bool odd) const;

  int fillMode_ = kFillNone;
  bool snub_ = false;
  int snubParity_ = 0;
  // The Wythoff faces: the perpendiculars from W to the sides VM, MC and CV, each signed
  // positive on the side of the triangle point named.
  Minkowski towardVertexOnVM_;
  Minkowski towardCentreOnMC_;
  Minkowski towardVertexOnCV_;
  Minkowski towardCentreOnCV_;
  bool vertexFaces_ = true;  // false when W is V
  bool centreFaces_ = true;  // false when W is C
  std::array<SnubHand, 2> hands_{};
  Isometry halfTurn_;  // about M
  Vector<Point> triangle_;
};

}  // namespace velquora
