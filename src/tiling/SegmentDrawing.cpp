// Jitter, fade and the three drawing methods of a geodesic segment; motifs with their labels.
#include "tiling/SegmentDrawing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "geometry/Geodesic.h"
#include "geometry/Numeric.h"
#include "tiling/DrawArc.h"

namespace velquora {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kJitterAmplitude = 0.02;
constexpr int kJitterSteps = 32;
constexpr double kJitterClamp = 0.99;
constexpr double kShortSegment = 1e-9;
constexpr int kDotCount = 11;
constexpr int kEndDotSize = 3;
constexpr int kInnerDotSize = 1;
constexpr TColor kSegmentLabelColor = 255;
constexpr TColor kElementLabelColor = 0xFFFFFF;
constexpr Point kDefaultLabelOffset{0.08, 0.03};
constexpr double kMinLabelOffset = 0.001;
constexpr int kKleinModel = 1;
constexpr int kPoincareModel = 0;

int StandardRand() {
  return std::rand();
}
RandomSource randomSource = &StandardRand;

void Jitter(Point& p, Point& q) {
  double* coordinates[4] = {&p.re, &p.im, &q.re, &q.im};
  for (double* c : coordinates) {
    const int k = randomSource() % kJitterSteps;
    *c += (k * (1.0 / kJitterSteps) * 2.0 - 1.0) * kJitterAmplitude;
  }
  for (Point* point : {&p, &q}) {
    const double r2 = NormSquared(point->re, point->im);
    // The squared radius is compared with 0.99 itself; the clamp pulls to radius 0.99.
    if (r2 > kJitterClamp) *point = *point * (kJitterClamp / std::sqrt(r2));
  }
}

TColor Faded(TColor c, Point p) {
  double f = std::cos(std::sqrt(NormSquared(p.re, p.im)) * kPi * 0.5);
  if (f < 0.0) f = 0.0;
  const int red = static_cast<int>(RedOf(c) * f);
  const int green = static_cast<int>(GreenOf(c) * f);
  const int blue = static_cast<int>(BlueOf(c) * f);
  return static_cast<TColor>(blue * 65536 + green * 256 + red);
}

double Modulus(Point z) {
  return std::sqrt(NormSquared(z.re, z.im));
}

// Everything a segment needs from the target and the settings, taken once per call of
// DrawGeodesicSegment or DrawMotif.
class SegmentPainter {
 public:
  SegmentPainter(MyGraphics& g, const DrawSettings& settings, double tolerance)
      : g_(g), settings_(settings), tolerance_(tolerance), rect_(VisibleRect(g)) {
    // About two pixels in world units.
    const double n = std::fabs(std::trunc(g.scaleX)) + std::fabs(std::trunc(g.scaleY));
    step_ = 2.0 / (n * 0.5);
  }

  void Draw(Point& p, Point& q) {
    if (settings_.randomJitter) Jitter(p, q);
    TColor saved = 0;
    if (settings_.fadeOutColors) {
      saved = g_.GetColor();
      g_.SetColor(Faded(saved, p));
    }
    if (settings_.model == kKleinModel) {
      const Point kp = PoincareToKlein(p);
      const Point kq = PoincareToKlein(q);
      g_.DrawLine(kp.re, kp.im, kq.re, kq.im);
    } else if (settings_.model == kPoincareModel) {
      if (!settings_.highQuality) {
        g_.DrawLine(p.re, p.im, q.re, q.im);
      } else if (settings_.alternateDraw) {
        DrawDots(p, q);
      } else {
        DrawExactArc(p, q);
      }
    }
    if (settings_.fadeOutColors) g_.SetColor(saved);
  }

 private:
  void DrawDots(Point p, Point q) {
    for (int i = 0; i < kDotCount; ++i) {
      Point dot = p;
      if (i == kDotCount - 1) {
        dot = q;
      } else if (i > 0) {
        // The fractions of GeodesicPoints(P, Q, tolerance, 9, 1): i / 10 as integers.
        GeodesicPoint(p, q, static_cast<double>(i) / static_cast<double>(kDotCount - 1), dot);
      }
      g_.DrawPoint(dot.re, dot.im, i == 0 || i == kDotCount - 1 ? kEndDotSize : kInnerDotSize);
    }
    (void)tolerance_;
  }

  void DrawExactArc(Point p, Point q) {
    const Point pq = q - p;
    if (!(NormSquared(pq.re, pq.im) > kShortSegment)) return;
    Point m;
    GeodesicPoint(p, q, 0.5, m);
    const Point pm = m - p;
    const Point mq = q - m;
    const double side = pm.re * mq.im - pm.im * mq.re >= 0.0 ? 1.0 : -1.0;
    // The circle through P, M and Q: Heron's product gives its curvature (0 when the
    // three are collinear, as for geodesics through the centre).
    const double a = Modulus(pm);
    const double b = Modulus(mq);
    const double c = Modulus(pq);
    const double sp = ((a + b) + c) * 0.5;
    double area = sp * ((a + b) - sp) * ((a + c) - sp) * ((b + c) - sp);
    if (area < 0.0) area = 0.0;
    const double k = 4.0 * std::sqrt(area) / (a * b * c);
    // Signed arc lengths from M back to P and on to Q.
    const double s0 = AsinOverX(a * 0.5 * k) * (side * (-a));
    const double s1 = AsinOverX(b * 0.5 * k) * (side * b);
    const double theta = std::atan2(m.im - p.im, m.re - p.re);
    const double w = std::asin(a * 0.5 * k);
    const double theta0 = w * side + theta - side * kPi / 2.0;
    DrawArc(g_, MakeArc(m.re, m.im, theta0, k), s0, s1, rect_, step_);
  }

  MyGraphics& g_;
  const DrawSettings& settings_;
  double tolerance_;
  WorldRect rect_;
  double step_;
};

}  // namespace

RandomSource SetRandomSource(RandomSource source) {
  const RandomSource previous = randomSource;
  randomSource = source != nullptr ? source : &StandardRand;
  return previous;
}

void DrawGeodesicSegment(MyGraphics& g, Point& p, Point& q, double tolerance,
                         const DrawSettings& settings) {
  SegmentPainter(g, settings, tolerance).Draw(p, q);
}

std::string SegmentLabel(int isometry, int pair, int orientation) {
  char text[40];
  if (orientation == -1) {
    std::snprintf(text, sizeof text, "[%i:%i]", isometry, pair);
  } else {
    std::snprintf(text, sizeof text, "%i:%i", isometry, pair);
  }
  return text;
}

std::string ElementLabel(int isometry, int orientation) {
  char text[24];
  if (orientation == -1) {
    std::snprintf(text, sizeof text, "[%i]", isometry);
  } else {
    std::snprintf(text, sizeof text, "%i", isometry);
  }
  return text;
}

Point ElementLabelOffset(const Vector<Isometry>& isometries) {
  if (isometries.count < 2) return kDefaultLabelOffset;
  Point scratch;
  const double d = 0.25 * GeodesicPoint(isometries[0].b, isometries[1].b, 0.0, scratch);
  const double v = TanhHalf(d);
  if (v - 0.0 > kMinLabelOffset) return {v, v * 0.3};
  return kDefaultLabelOffset;
}

void DrawMotif(MyGraphics& g, const Vector<Isometry>& isometries, const Vector<Point>& points,
               int pairCount, const Vector<IndexPair>& pairs, double tolerance,
               const DrawSettings& settings) {
  if (pairCount < 0 || pairCount > pairs.count) return;
  for (int j = 0; j < pairCount; ++j) {
    const IndexPair pair = pairs[j];
    if (pair.re < 0 || pair.re >= points.count || pair.im < 0 || pair.im >= points.count) return;
  }
  const Point labelOffset =
      settings.labelVertices ? ElementLabelOffset(isometries) : kDefaultLabelOffset;
  const bool klein = settings.model == kKleinModel;
  SegmentPainter painter(g, settings, tolerance);
  std::vector<Point> work(static_cast<std::size_t>(points.count));
  for (int s = 0; s < isometries.count; ++s) {
    const Isometry& iso = isometries[s];
    for (int i = 0; i < points.count; ++i)
      work[static_cast<std::size_t>(i)] = Apply(iso, points[i]);
    for (int j = 0; j < pairCount; ++j) {
      Point& first = work[static_cast<std::size_t>(pairs[j].re)];
      Point& second = work[static_cast<std::size_t>(pairs[j].im)];
      painter.Draw(first, second);
      if (settings.labelAllSegments) {
        const TColor saved = g.GetColor();
        g.SetColor(kSegmentLabelColor);
        Point at;
        GeodesicPoint(first, second, 0.5, at);
        if (klein) at = PoincareToKlein(at);
        g.DrawTextCentered(SegmentLabel(s, j, iso.orientation), at.re, at.im);
        g.SetColor(saved);
      }
    }
    if (settings.labelVertices) {
      const TColor saved = g.GetColor();
      g.SetColor(kElementLabelColor);
      Point at = Apply(iso, labelOffset);
      if (klein) at = PoincareToKlein(at);
      g.DrawTextCentered(ElementLabel(s, iso.orientation), at.re, at.im);
      g.SetColor(saved);
    }
  }
}

}  // namespace velquora
