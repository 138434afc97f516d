// Face regions of the Wythoff construction, of the snub and of the triangle subdivision.
#include "tiling/FaceRegions.h"

#include "tiling/Motifs.h"

namespace velquora {

namespace {

void Add(FaceRegions& out, FaceKind kind, std::initializer_list<int> corners) {
  FaceRegion region;
  region.kind = kind;
  for (const int c : corners) region.corners[static_cast<std::size_t>(region.count++)] = c;
  out.regions.push_back(region);
}

// Adds the region and its mirror image, the mirror's corners taken from `mirror`
// (mirror[i] is the index of point i's mirror image).
void AddWithMirror(FaceRegions& out, const FaceRegion& region, const std::vector<int>& mirror) {
  if (region.count < 3) return;
  out.regions.push_back(region);
  FaceRegion image = region;
  for (int i = 0; i < region.count; ++i) {
    image.corners[static_cast<std::size_t>(i)] =
        mirror[static_cast<std::size_t>(region.corners[static_cast<std::size_t>(i)])];
  }
  out.regions.push_back(image);
}

// Appends the mirror images (in the real axis) of the points listed in `mirrored` and
// returns, for every point, the index of its image: itself for points on the axis.
std::vector<int> AddMirrorImages(FaceRegions& out, std::initializer_list<int> mirrored) {
  std::vector<int> mirror(out.points.size());
  for (std::size_t i = 0; i < mirror.size(); ++i) mirror[i] = static_cast<int>(i);
  for (const int i : mirrored) {
    const Point z = out.points[static_cast<std::size_t>(i)];
    mirror[static_cast<std::size_t>(i)] = static_cast<int>(out.points.size());
    out.points.push_back({z.re, -z.im});
  }
  return mirror;
}

FaceRegions BuildTriangles(const TilingFrame& frame) {
  FaceRegions out;
  const Vector<Point>& tri = frame.fundamentalTriangle;
  out.points = {tri[kTriangleVertex], tri[kTriangleEdgeMidpoint], tri[kTriangleFaceCentre]};
  const std::vector<int> mirror = AddMirrorImages(out, {kTriangleFaceCentre});
  FaceRegion copy;
  copy.kind = FaceKind::Vertex;
  copy.count = 3;
  copy.corners = {0, 1, 2, 0};
  out.regions.push_back(copy);
  copy.kind = FaceKind::Edge;
  copy.corners = {0, 1, mirror[2], 0};
  out.regions.push_back(copy);
  return out;
}

// Points: V, M, C, W, then the feet of W on the sides VM, MC, CV.
std::optional<FaceRegions> BuildWythoffFaces(const TilingFrame& frame,
                                             const Vector<double>& coefficients) {
  const std::optional<Motif> built = BuildPrimalMotif(frame, coefficients);
  if (!built) return std::nullopt;
  const Motif& primal = *built;
  FaceRegions out;
  const Vector<Point>& tri = frame.fundamentalTriangle;
  constexpr int v = 0, m = 1, c = 2, w = 3, footVM = 4, footMC = 5, footCV = 6;
  out.points = {tri[kTriangleVertex], tri[kTriangleEdgeMidpoint], tri[kTriangleFaceCentre],
                primal.points[0],     primal.points[1],           primal.points[2],
                primal.points[3]};
  // The foot on VM lies on the axis, its own mirror image (as V and M are).
  const std::vector<int> mirror = AddMirrorImages(out, {c, w, footMC, footCV});
  // W lies on the side opposite the point whose coefficient is exactly 0: on VM when
  // w2 = 0, on MC when w0 = 0, on CV when w1 = 0; its foot on that side is W itself.
  const bool onVM = coefficients[kTriangleFaceCentre] == 0.0;
  const bool onMC = coefficients[kTriangleVertex] == 0.0;
  const bool onCV = coefficients[kTriangleEdgeMidpoint] == 0.0;
  auto region = [](FaceKind kind, std::initializer_list<std::pair<int, bool>> corners) {
    FaceRegion r;
    r.kind = kind;
    for (const auto& [index, merged] : corners) {
      if (!merged) r.corners[static_cast<std::size_t>(r.count++)] = index;
    }
    return r;
  };
  AddWithMirror(out,
                region(FaceKind::Vertex, {{v, false}, {footVM, onVM}, {w, false}, {footCV, onCV}}),
                mirror);
  // The right angle at M: with W on VM its foot on MC is M, and with W on MC its foot on
  // VM is M; either way the quadrilateral is a segment.
  if (!onVM && !onMC) {
    AddWithMirror(
        out, region(FaceKind::Edge, {{m, false}, {footMC, false}, {w, false}, {footVM, false}}),
        mirror);
  }
  AddWithMirror(out,
                region(FaceKind::Centre, {{c, false}, {footCV, onCV}, {w, false}, {footMC, onMC}}),
                mirror);
  return out;
}

// Points: V, C, then the snub motif's W, R W, R^-1 W, F R W, F W (R the vertex rotation,
// F the face rotation). Per copy one triangle of the q-gon around V, one of the p-gon
// around C and the snub triangle W, F W, F R W, whose sides are a p-gon side, a q-gon
// side (F's image of W, R W) and the edge across an edge midpoint.
std::optional<FaceRegions> BuildSnubFaces(const TilingFrame& frame,
                                          const Vector<double>& coefficients, int snubParity) {
  const std::optional<Motif> built = BuildSnubMotif(frame, coefficients, snubParity);
  if (!built) return std::nullopt;
  const Motif& snub = *built;
  FaceRegions out;
  const Vector<Point>& tri = frame.fundamentalTriangle;
  Point centre = tri[kTriangleFaceCentre];
  // The motif mirrors its points for the other hand; the centre goes with them.
  if (snubParity != 0) centre.im = -centre.im;
  out.points = {tri[kTriangleVertex], centre};
  for (int i = 0; i < snub.points.count; ++i) out.points.push_back(snub.points[i]);
  constexpr int v = 0, c = 1, w = 2, rw = 3, frw = 5, fw = 6;
  Add(out, FaceKind::Vertex, {v, w, rw});
  Add(out, FaceKind::Centre, {c, fw, w});
  Add(out, FaceKind::SnubTriangle, {w, fw, frw});
  return out;
}

}  // namespace

Color FaceColor(FaceKind kind, const DrawSettings& settings) {
  switch (kind) {
    case FaceKind::Vertex:
      return settings.vertexFaceColor;
    case FaceKind::Edge:
      return settings.edgeFaceColor;
    case FaceKind::Centre:
      return settings.centreFaceColor;
    case FaceKind::SnubTriangle:
      return settings.snubFaceColor;
  }
  return settings.vertexFaceColor;
}

std::optional<FaceRegions> BuildFaceRegions(const TilingFrame& frame,
                                            const Vector<double>& coefficients,
                                            const DrawSettings& settings) {
  if (settings.fillMode == kFillTriangles) return BuildTriangles(frame);
  if (settings.fillMode != kFillFaces) return std::nullopt;
  if (settings.enableSnub) return BuildSnubFaces(frame, coefficients, settings.snubParity);
  return BuildWythoffFaces(frame, coefficients);
}

}  // namespace velquora
