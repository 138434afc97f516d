// Face kinds at folded points, by the sides of the lines that bound the faces.
#include "pixels/FaceFinder.h"

#include <algorithm>
#include <cmath>

#include "geometry/Isometry.h"
#include "tiling/Motifs.h"

namespace velquora {

namespace {

// Samples a side of the triangle's bounding box for the average colour.
constexpr int kAverageSamples = 48;

// The normal signed so that `reference` lies on its positive side; zero when it lies on
// the line (the face it would bound is empty).
Minkowski TowardSide(const Minkowski& normal, const Minkowski& reference) {
  const double side = Dot(reference, normal);
  const double sign = side > 0.0 ? 1.0 : side < 0.0 ? -1.0 : 0.0;
  return {normal.t * sign, normal.x * sign, normal.y * sign};
}

// The geodesic through w at right angles to the line of `sideNormal`: its plane holds w
// and the side's normal.
Minkowski Perpendicular(const Minkowski& w, const Minkowski& sideNormal) {
  const Minkowski n = Cross(w, sideNormal);
  const double length = std::sqrt(std::max(Dot(n, n), 0.0));
  if (!(length > 0.0)) return {};
  return {n.t / length, n.x / length, n.y / length};
}

}  // namespace

std::optional<FaceFinder> FaceFinder::Make(const TilingFrame& frame,
                                           const Vector<double>& coefficients,
                                           const DrawSettings& settings) {
  FaceFinder out;
  out.fillMode_ = settings.fillMode;
  out.triangle_ = frame.fundamentalTriangle;
  out.halfTurn_ = frame.edgeHalfTurn;
  out.snubParity_ = settings.snubParity != 0 ? 1 : 0;
  if (settings.fillMode == kFillTriangles) return out;
  if (settings.fillMode != kFillFaces) return std::nullopt;
  const Minkowski v = Lift(frame.fundamentalTriangle[kTriangleVertex]);
  const Minkowski m = Lift(frame.fundamentalTriangle[kTriangleEdgeMidpoint]);
  const Minkowski c = Lift(frame.fundamentalTriangle[kTriangleFaceCentre]);
  if (settings.enableSnub) {
    out.snub_ = true;
    for (int hand = 0; hand < 2; ++hand) {
      const std::optional<Motif> snub = BuildSnubMotif(frame, coefficients, hand);
      if (!snub) return std::nullopt;
      const Vector<Point>& s = snub->points;
      Point centre = frame.fundamentalTriangle[kTriangleFaceCentre];
      if (hand != 0) centre = Conj(centre);
      const Minkowski w = Lift(s[0]);
      const Minkowski around = Lift(centre);
      SnubHand& h = out.hands_[static_cast<std::size_t>(hand)];
      h.aroundVertex = {TowardSide(LineNormal(w, Lift(s[1])), v),
                        TowardSide(LineNormal(w, Lift(s[2])), v)};
      h.aroundCentre = {TowardSide(LineNormal(w, Lift(s[4])), around),
                        TowardSide(LineNormal(w, Lift(s[5])), around)};
    }
    return out;
  }
  const std::optional<Motif> primal = BuildPrimalMotif(frame, coefficients);
  if (!primal) return std::nullopt;
  // W lies on the side opposite a zero coefficient's point: at V when the other two are
  // zero, at C likewise. The face there is empty; rounding would not tell, as V or C
  // lies on both lines that bound it.
  out.vertexFaces_ =
      !(coefficients[kTriangleEdgeMidpoint] == 0.0 && coefficients[kTriangleFaceCentre] == 0.0);
  out.centreFaces_ =
      !(coefficients[kTriangleVertex] == 0.0 && coefficients[kTriangleEdgeMidpoint] == 0.0);
  const Minkowski w = Lift(primal->points[0]);
  const Minkowski onVM = Perpendicular(w, LineNormal(v, m));
  const Minkowski onMC = Perpendicular(w, LineNormal(m, c));
  const Minkowski onCV = Perpendicular(w, LineNormal(c, v));
  out.towardVertexOnVM_ = TowardSide(onVM, v);
  out.towardCentreOnMC_ = TowardSide(onMC, c);
  out.towardVertexOnCV_ = TowardSide(onCV, v);
  out.towardCentreOnCV_ = TowardSide(onCV, c);
  return out;
}

FaceKind FaceFinder::KindAt(const Minkowski& point, Point disk, bool odd) const {
  if (fillMode_ == kFillTriangles) return odd ? FaceKind::Edge : FaceKind::Vertex;
  if (snub_) return SnubKindAt(point, disk, odd);
  // W's perpendiculars cut the triangle into the quadrilaterals around V, M and C.
  if (vertexFaces_ && Dot(point, towardVertexOnVM_) > 0.0 && Dot(point, towardVertexOnCV_) > 0.0) {
    return FaceKind::Vertex;
  }
  if (centreFaces_ && Dot(point, towardCentreOnMC_) > 0.0 && Dot(point, towardCentreOnCV_) > 0.0) {
    return FaceKind::Centre;
  }
  return FaceKind::Edge;
}

FaceKind FaceFinder::SnubKindAt(const Minkowski& point, Point disk, bool odd) const {
  // A mirror image shows the snub of the other hand. The faces that reach into the
  // triangle are the q-gons around V and V1 and the p-gons around C and its mirror image;
  // the half-turn about M swaps each pair. What they leave are the snub's triangles.
  const SnubHand& hand = hands_[static_cast<std::size_t>(snubParity_ ^ (odd ? 1 : 0))];
  const Minkowski turned = Lift(Apply(halfTurn_, disk));
  if (hand.aroundVertex.Holds(point) || hand.aroundVertex.Holds(turned)) return FaceKind::Vertex;
  if (hand.aroundCentre.Holds(point) || hand.aroundCentre.Holds(turned)) return FaceKind::Centre;
  return FaceKind::SnubTriangle;
}

Color FaceFinder::Average(const DrawSettings& settings) const {
  const Point m = triangle_[kTriangleEdgeMidpoint];
  const Point c = triangle_[kTriangleFaceCentre];
  const double width = std::max(m.re, c.re);
  const double height = c.im;
  double sum[3] = {0.0, 0.0, 0.0};
  double total = 0.0;
  for (int j = 0; j < kAverageSamples; ++j) {
    for (int i = 0; i < kAverageSamples; ++i) {
      const Point z{width * (i + 0.5) / kAverageSamples, height * (j + 0.5) / kAverageSamples};
      const Minkowski x = Lift(z);
      // Inside the triangle: above VM, below CV, on V's side of MC.
      if (z.im * c.re > z.re * c.im) continue;
      if (Dot(x, TowardSide(LineNormal(Lift(m), Lift(c)), Lift(triangle_[0]))) < 0.0) continue;
      const double s = z.re * z.re + z.im * z.im;
      const double weight = 1.0 / ((1.0 - s) * (1.0 - s));
      for (const bool odd : {false, true}) {
        const Color colour = FaceColor(KindAt(x, z, odd), settings);
        sum[0] += weight * RedOf(colour);
        sum[1] += weight * GreenOf(colour);
        sum[2] += weight * BlueOf(colour);
        total += weight;
      }
    }
  }
  if (!(total > 0.0)) return settings.vertexFaceColor;
  auto channel = [&](int k) { return static_cast<int>(std::lround(sum[k] / total)); };
  return MakeColor(channel(0), channel(1), channel(2));
}

}  // namespace velquora
