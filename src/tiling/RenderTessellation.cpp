// The render driver: frame set-up, enumeration, rotated copies and the passes in fixed order.
#include "tiling/RenderTessellation.h"

#include <climits>
#include <cmath>
#include <numbers>
#include <utility>

#include "geometry/Geodesic.h"
#include "geometry/Numeric.h"
#include "models/Models.h"
#include "parallel/RangePlan.h"
#include "parallel/WorkerPool.h"
#include "schwarz/WythoffPoint.h"
#include "tiling/DrawArc.h"
#include "tiling/DrawnMotifPass.h"
#include "tiling/EnumerateGroup.h"
#include "tiling/FillPass.h"
#include "tiling/FundamentalTriangle.h"
#include "tiling/ModelSegments.h"
#include "tiling/Motifs.h"
#include "tiling/NearestVertexView.h"
#include "tiling/SegmentDrawing.h"

namespace velquora {

namespace {

constexpr double kTolerance = 1e-4;
constexpr double kRadiusLimit = 1.0 - kTolerance;  // 0.9999
constexpr Color kGridColor = 0x008000;
constexpr Color kWhite = 0xFFFFFF;
// Orders of vertex beyond this cannot show anything: their neighbours lie past the
// radius limit (from about 220 on), and the q rotated copies and q generators would
// only cost memory.
constexpr int kMaxVertexOrder = 1 << 20;

void DrawGrid(DrawTarget& g) {
  const PassScope pass(g, "grid", "Grid");
  g.SetColor(kGridColor);
  for (int i = 0; i < kGridLines; ++i) {
    const double x = Lerp(-1.0, 1.0, static_cast<double>(i) / (kGridLines - 1));
    g.DrawLine(x, -1.0, x, 1.0);
    g.DrawLine(-1.0, x, 1.0, x);
  }
}

void DrawBoundary(DrawTarget& g, const DrawSettings& settings) {
  const PassScope pass(g, "boundary", "Boundary");
  g.SetColor(settings.boundaryColor);
  if (settings.model != kPoincareModel && settings.model != kKleinModel) {
    DrawModelBoundary(g, settings.model);
    return;
  }
  WholeArc circle;
  circle.x1 = circle.x2 = 1.0;
  circle.straight = false;
  circle.radius = 1.0;
  circle.fullCircle = true;
  if (g.DrawWholeArc(circle)) return;
  DrawArcPolyline(g, 1.0, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
}

void DrawSchwarzTriangle(DrawTarget& g, const DrawSettings& settings, SchwarzTriangle& polygon) {
  const PassScope pass(g, "schwarz-triangle", "Schwarz triangle");
  g.SetColor(kWhite);
  const int n = polygon.count;
  for (int k = 0; k < n; ++k) {
    // The stored points themselves: jitter moves the window's polygon.
    DrawGeodesicSegment(g, polygon[k], polygon[(k + 1) % n], kTolerance, settings);
  }
  if (n < 3) return;
  const Point p0 = polygon[0];
  const Point p1 = polygon[1];
  const Point p2 = polygon[2];
  Point c;
  if (settings.highQuality) {
    GeodesicPoint(p0, p1, 0.5, c);
    GeodesicPoint(c, p2, 0.5, c);
  } else {
    c = (p0 + p1 + p2) * (1.0 / 3.0);
  }
  // The point is found in the stored Poincaré coordinates; in the Klein model the outline
  // is drawn through the Klein map, and the fill must start inside it too, or it floods
  // everything around the triangle.
  if (settings.model == kKleinModel) c = PoincareToKlein(c);
  if (settings.model > kKleinModel) c = ModelForward(settings.model, c);
  g.FloodFill(c.re, c.im);
}

// Copies between two questions to a RenderProgress.
constexpr int kCopiesPerProgress = 1024;

// The motif passes' share of a RenderProgress: counts the copies of every pass, asks
// between them, and remembers a request to stop.
class PassProgress {
 public:
  PassProgress(const RenderProgress* progress, long long total)
      : progress_(progress), total_(total) {}
  const CopyCheck* Check() const { return progress_ != nullptr ? &check_ : nullptr; }
  void PassDone(int copies) { done_ += copies; }
  bool Stopped() const { return stopped_; }

 private:
  const RenderProgress* progress_;
  long long total_;
  long long done_ = 0;
  bool stopped_ = false;
  CopyCheck check_ = [this](int copy) {
    if (copy % kCopiesPerProgress != 0) return true;
    stopped_ = !(*progress_)(done_ + copy, total_);
    return !stopped_;
  };
};

long long DrawMotifPass(DrawTarget& g, const Vector<Isometry>& copies, const Motif& motif,
                        const DrawSettings& settings, PassProgress& progress) {
  DrawMotif(g, copies, motif.points, motif.pairCount, motif.segments, kTolerance, settings,
            progress.Check());
  progress.PassDone(copies.count);
  return static_cast<long long>(motif.pairCount) * copies.count;
}

long long DrawDrawnMotifPass(DrawTarget& g, const Vector<Isometry>& copies, const Scene& scene,
                             PassProgress& progress) {
  const long long segments = DrawDrawnMotif(g, copies, scene.motif, scene.lineThickness, kTolerance,
                                            scene.drawSettings, progress.Check());
  progress.PassDone(copies.count);
  return segments;
}

// The motif passes in their order of drawing.
enum MotifPassIndex { kDualPass, kSnubPass, kPrimalPass, kMidpointSplitPass, kIsoscelesMeshPass };

// The last motif pass that will draw, which alone labels the vertices on a target that takes
// whole arcs (a vector file); -1, every pass labelling, on others (a raster picture, whose
// pixels stay as they are).
int LastLabelledPass(DrawTarget& g, const DrawSettings& settings, const TilingFrame& frame,
                     const Vector<double>& coefficients) {
  if (!settings.labelVertices || !g.Capabilities().wholeArcs) return -1;
  const bool wythoff =
      WythoffPointFromCoefficients(coefficients, frame.fundamentalTriangle).has_value();
  // A snub or primal pass without one ends the render before the later passes.
  const bool reached = wythoff || !(settings.enableSnub || settings.enablePrimal);
  if (settings.isoscelesMesh && reached) return kIsoscelesMeshPass;
  if (settings.midpointSplit && reached) return kMidpointSplitPass;
  if (settings.enablePrimal && wythoff) return kPrimalPass;
  if (settings.enableSnub && wythoff) return kSnubPass;
  return kDualPass;
}

// A pair, or coefficients, that give no tiling: the fixed figures only, the view kept,
// and the polygon holding the view's image of the origin three times.
void RenderWithoutTiling(DrawTarget& g, const DrawSettings& settings, const Isometry& view,
                         Isometry& outView, SchwarzTriangle& schwarzTriangle) {
  outView = view;
  Vector<Point> origin(kTrianglePointCount);
  for (int i = 0; i < kTrianglePointCount; ++i) origin[i] = {0.0, 0.0};
  MapPoints(schwarzTriangle, origin, view);
  g.BeginFrame();
  if (settings.drawGrid) DrawGrid(g);
  if (settings.enableBoundary) DrawBoundary(g, settings);
  g.EndFrame();
}

// Begins the frame, enumerates the group from the vertex nearest the view's centre and
// turns the list into every element's q rotated copies of the fundamental triangle.
// False, the frame ended, when the copies would be more than a list holds.
bool BeginCopies(DrawTarget& g, const DrawSettings& settings, const Isometry& view, int p, int q,
                 TilingFrame& frame, Vector<Isometry>& isometryList, Isometry& outView,
                 RenderStats& counted) {
  BuildFrameRotations(p, q, frame);
  isometryList.Resize(settings.maxVertices);
  g.BeginFrame();
  BuildHalfTurnGenerators(frame);

  Vector<int> faceSizes(1);
  faceSizes[0] = p;
  Vector<int> backEdges(1);
  backEdges[0] = -1;
  const Vector<int> parityScratch(settings.maxVertices);
  // The picture does not change under the tiling's own symmetries: walking from the
  // vertex nearest the centre draws the whole tiling for every view inside the disk,
  // also one so near the rim that nothing beside the view's own vertex is enumerated.
  const Isometry start = NearestVertexView(view, frame.halfTurnGenerators);
  const WalkOptions walk{.start = start,
                         .generatorCount = q,
                         .repeat = q,
                         .maxCount = settings.maxVertices,
                         .maxPasses = settings.maxGenerations,
                         .radius = kRadiusLimit,
                         .tolerance = kTolerance};
  const WalkResult found = EnumerateGroup(walk, frame.halfTurnGenerators, faceSizes, backEdges,
                                          parityScratch, isometryList);
  outView = found.nearest;
  const int n = found.count;
  counted.elements = n;

  BuildVertexRotations(frame);
  const long long copyCount = static_cast<long long>(n) * q;
  if (copyCount > INT_MAX) {
    g.EndFrame();
    return false;
  }
  {
    Vector<Isometry> copies(static_cast<int>(copyCount));
    ForEachRange(n, kMinElementsOnPool, [&](int begin, int end) {
      for (int j = begin; j < end; ++j) {
        for (int i = 0; i < q; ++i) {
          copies[j * q + i] = Compose(isometryList[j], frame.vertexRotations[i]);
        }
      }
    });
    // The enumerated elements are not needed any more: the list becomes the copies.
    isometryList = std::move(copies);
  }
  frame.vertexRotations.Resize(0);
  counted.copies = isometryList.count;
  return true;
}

// The picture proper, between BeginFrame and EndFrame.
RenderStats RenderPicture(DrawTarget& g, const Scene& scene, Isometry& outView,
                          SchwarzTriangle& schwarzTriangle, const RenderProgress* progress) {
  const DrawSettings& settings = scene.drawSettings;
  const Isometry& view = scene.view;
  const int p = scene.p;
  const int q = scene.q;
  Vector<double> coefficients(3);
  for (int k = 0; k < 3; ++k) coefficients[k] = scene.coefficients[k];
  RenderStats counted;
  if (!IsHyperbolicPair(p, q) || q > kMaxVertexOrder) {
    RenderWithoutTiling(g, settings, view, outView, schwarzTriangle);
    return counted;
  }

  TilingFrame frame;
  Vector<Isometry> isometryList;
  if (!BeginCopies(g, settings, view, p, q, frame, isometryList, outView, counted)) {
    return counted;
  }
  BuildFrameTriangle(frame);
  MapPoints(schwarzTriangle, frame.fundamentalTriangle, view);

  // Later passes draw over earlier ones; a failed Wythoff point ends the render, and so
  // does a progress that asks to stop.
  bool ended = false;
  const int motifPasses = settings.enableDual + settings.enableSnub + settings.enablePrimal +
                          settings.midpointSplit + settings.isoscelesMesh +
                          !scene.motif.strokes.empty();
  PassProgress passProgress(progress, static_cast<long long>(motifPasses) * isometryList.count);
  // Every motif pass labels the vertices at the same places; a raster picture shows the
  // last pass's labels over the others. A vector file gets them once, from that pass.
  const int labelPass = LastLabelledPass(g, settings, frame, coefficients);
  const auto labelled = [&settings, labelPass](int pass) {
    DrawSettings s = settings;
    s.labelVertices = s.labelVertices && (labelPass < 0 || pass == labelPass);
    return s;
  };
  const auto going = [&] { return !ended && !passProgress.Stopped(); };
  if (settings.drawGrid) DrawGrid(g);
  // The faces lie under every line. Without a Wythoff point there are no faces, and the
  // line passes go on as they do unfilled. Image fills are the per-pixel renderer's.
  if (settings.fillMode != kFillNone && settings.fillMode != kFillImage) {
    const PassScope pass(g, "faces", "Faces");
    counted.regions = DrawFillPass(g, frame, coefficients, isometryList, settings);
  }
  if (settings.enableDual) {
    const PassScope pass(g, "dual", "Dual");
    g.SetColor(settings.dualColor);
    const Motif dual = BuildDualMotif(frame, coefficients);
    counted.segments += DrawMotifPass(g, isometryList, dual, labelled(kDualPass), passProgress);
  }
  if (going() && settings.enableSnub) {
    const PassScope pass(g, "snub", "Snub");
    g.SetColor(settings.snubColor);
    if (const std::optional<Motif> snub =
            BuildSnubMotif(frame, coefficients, settings.snubParity)) {
      counted.segments += DrawMotifPass(g, isometryList, *snub, labelled(kSnubPass), passProgress);
    } else {
      ended = true;
    }
  }
  if (going() && settings.enablePrimal) {
    const PassScope pass(g, "primal", "Primal");
    g.SetColor(settings.primalColor);
    if (const std::optional<Motif> primal = BuildPrimalMotif(frame, coefficients)) {
      counted.segments +=
          DrawMotifPass(g, isometryList, *primal, labelled(kPrimalPass), passProgress);
    } else {
      ended = true;
    }
  }
  if (going() && settings.midpointSplit) {
    const PassScope pass(g, "midpoint-split", "Midpoint split");
    g.SetColor(kWhite);
    const Motif motif = BuildMidpointSplitMotif(frame);
    counted.segments +=
        DrawMotifPass(g, isometryList, motif, labelled(kMidpointSplitPass), passProgress);
  }
  if (going() && settings.isoscelesMesh) {
    const PassScope pass(g, "isosceles-mesh", "Isosceles mesh");
    g.SetColor(kWhite);
    const Motif motif = BuildIsoscelesMeshMotif(frame);
    counted.segments +=
        DrawMotifPass(g, isometryList, motif, labelled(kIsoscelesMeshPass), passProgress);
  }
  // The hand-drawn strokes lie over the figures, under the triangle and the rim.
  if (going() && !scene.motif.strokes.empty()) {
    counted.segments += DrawDrawnMotifPass(g, isometryList, scene, passProgress);
  }
  if (going()) {
    if (settings.whiteOverlay) g.SetColor(kWhite);
    if (settings.drawSchwarzTriangle) {
      DrawSchwarzTriangle(g, settings, schwarzTriangle);
      counted.segments += schwarzTriangle.count;
    }
    if (settings.enableBoundary) DrawBoundary(g, settings);
  }
  counted.stopped = passProgress.Stopped();
  g.EndFrame();
  return counted;
}

// The fitted world window magnified by the scene's zoom for the length of one render,
// then given back as it was: callers fit a target once per size, whatever the zoom.
// FitWorldWindow puts the world's origin at the picture's centre, so scaling alone,
// offsets kept, magnifies about that centre; a zoom of 1 touches nothing, and every
// pixel stays where it was. Everything that culls by the picture (arcs, labels, fills)
// reads the magnified window, so the parts outside the picture cost no drawing.
class ZoomScope {
 public:
  ZoomScope(DrawTarget& g, double zoom) : g_(g), scaleX_(g.scaleX), scaleY_(g.scaleY) {
    if (zoom == 1.0) return;
    g.scaleX *= zoom;
    g.scaleY *= zoom;
  }
  ~ZoomScope() {
    g_.scaleX = scaleX_;
    g_.scaleY = scaleY_;
  }
  ZoomScope(const ZoomScope&) = delete;
  ZoomScope& operator=(const ZoomScope&) = delete;

 private:
  DrawTarget& g_;
  double scaleX_;
  double scaleY_;
};

}  // namespace

void MapPoints(Vector<Point>& target, const Vector<Point>& points, const Isometry& iso) {
  if (target.count != points.count) target.Resize(points.count);
  for (int i = 0; i < points.count; ++i) target[i] = Apply(iso, points[i]);
}

void RenderTessellation(DrawTarget& g, const Scene& scene, const RenderOutputs& outputs) {
  g.Clear(scene.drawSettings.backgroundColor);
  RenderTessellationOver(g, scene, outputs);
}

void RenderTessellationOver(DrawTarget& g, const Scene& scene, const RenderOutputs& outputs) {
  // The re-centred view goes out after the render: the scene may be the one whose view
  // it replaces.
  Isometry recentred = scene.view;
  SchwarzTriangle ownTriangle;
  const ZoomScope zoomed(g, scene.zoom);
  g.SetLineWidth(scene.lineThickness);
  g.SetAntialias(scene.antialias);
  const RenderStats counted =
      RenderPicture(g, scene, recentred,
                    outputs.schwarzTriangle != nullptr ? *outputs.schwarzTriangle : ownTriangle,
                    outputs.progress);
  if (outputs.view != nullptr) *outputs.view = recentred;
  if (outputs.stats != nullptr) *outputs.stats = counted;
}

}  // namespace velquora
