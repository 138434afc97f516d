// Jitter, fade and the three drawing methods of a geodesic segment; motifs with their labels.
#include "tiling/SegmentDrawing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "geometry/Geodesic.h"
#include "geometry/Numeric.h"
#include "parallel/RangeDrawing.h"
#include "parallel/WorkerPool.h"
#include "tiling/DrawArc.h"
#include "tiling/HiddenLabels.h"
#include "tiling/LineTarget.h"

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
constexpr Color kSegmentLabelColor = 255;
constexpr Color kElementLabelColor = 0xFFFFFF;
constexpr Point kDefaultLabelOffset{0.08, 0.03};
constexpr double kMinLabelOffset = 0.001;
constexpr double kTwoPi = 2.0 * kPi;
// Beyond this squared radius a geodesic's circle passes within about 1e-3 of the
// centre; such segments are drawn the long way (see DrawExactArc).
constexpr double kNearlyStraight = 1e6;
// Absolute slack of an arc's box, far above the rounding of disk coordinates.
constexpr double kBoxMargin = 1e-9;
// A geodesic whose circle is larger than this (in disk units) is handed on as straight:
// over a chord of at most 2 it bends by less than 1 / (2 kStraightRadius).
constexpr double kStraightRadius = 1e9;
// What an exact arc weighs next to a straight segment in the choice between drawing a
// pass on the calling thread and on the pool. Arcs are mostly worked out, which the pool
// shares; straight segments are mostly pixels, which the calling thread replays alone.
// Measured on {7,3}: arc passes gain from 900 copies on, straight ones from 30000 (but
// not at 9000); 20 puts both above kMinParallelWork and the losing sizes below it.
constexpr long long kArcWork = 20;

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

Color Faded(Color c, Point p) {
  double f = std::cos(std::sqrt(NormSquared(p.re, p.im)) * kPi * 0.5);
  // Negative past the rim; not a number for a point that is not one (which must not
  // reach the integer conversion).
  if (!(f > 0.0)) f = 0.0;
  const int red = static_cast<int>(RedOf(c) * f);
  const int green = static_cast<int>(GreenOf(c) * f);
  const int blue = static_cast<int>(BlueOf(c) * f);
  return static_cast<Color>(blue * 65536 + green * 256 + red);
}

// The pixels that single-pixel lines have painted during one motif pass. Everything a
// pass draws on a pixel-exact target is opaque and in one colour (fading and labels
// aside, which switch this off), so a second single-pixel line on the same pixel
// changes nothing and is left out. Only pixels inside the picture are remembered.
class PixelMemo {
 public:
  void Start(int width, int height) {
    width_ = width;
    height_ = height;
    bits_.assign((static_cast<std::size_t>(width) * static_cast<std::size_t>(height) + 63) / 64, 0);
  }
  bool Active() const { return !bits_.empty(); }
  // True when the pixel had been painted; marks it painted.
  bool Seen(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x);
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    const bool seen = (bits_[i / 64] & bit) != 0;
    bits_[i / 64] |= bit;
    return seen;
  }
  // Forgets the pixels of `box` (inside the picture), which something of another colour
  // has painted over.
  void Forget(const LabelBox& box) {
    for (int y = box.top; y < box.bottom; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
      const std::size_t end = row + static_cast<std::size_t>(box.right);
      // The row's bits a word at a time: `span` bits from `bit` on.
      for (std::size_t i = row + static_cast<std::size_t>(box.left); i < end;) {
        const std::size_t bit = i % 64;
        const std::size_t span = std::min<std::size_t>(64 - bit, end - i);
        const std::uint64_t ones = span == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << span) - 1;
        bits_[i / 64] &= ~(ones << bit);
        i += span;
      }
    }
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint64_t> bits_;
};

// The centre O of the circle through P and Q orthogonal to the unit circle, from
// 2 Re(z conj(O)) = |z|^2 + 1 for z = P and Q, and its squared radius |O|^2 - 1. False
// when P, Q and the centre are collinear (the geodesic is straight).
bool GeodesicCircle(Point p, Point q, Point& o, double& radiusSquared) {
  const double det = 2.0 * (p.re * q.im - p.im * q.re);
  if (det == 0.0) return false;
  const double rp = NormSquared(p.re, p.im) + 1.0;
  const double rq = NormSquared(q.re, q.im) + 1.0;
  o = {(rp * q.im - rq * p.im) / det, (p.re * rq - q.re * rp) / det};
  radiusSquared = NormSquared(o.re, o.im) - 1.0;
  return true;
}

// Positive when O lies left of the direction P -> Q.
double CentreOnTheLeft(Point p, Point q, Point o) {
  const Point po = o - p;
  const Point pq = q - p;
  return pq.re * po.im - pq.im * po.re;
}

// Everything a segment needs from the target and the settings, taken once per call of
// DrawGeodesicSegment or DrawMotif.
class SegmentPainter {
 public:
  // The segments' tolerance only ever reached GeodesicPoints, which does not use it;
  // the dots below take the same points from GeodesicPoint.
  // Draws into target.g, which has the mapping and size of the target it stands for.
  SegmentPainter(const LineTarget& target, const DrawSettings& settings)
      : g_(target.g),
        target_(target),
        settings_(settings),
        rect_(VisibleRect(g_)),
        bounds_{Min2(rect_.xa, rect_.xb), Max2(rect_.xa, rect_.xb), Min2(rect_.ya, rect_.yb),
                Max2(rect_.ya, rect_.yb)} {
    // About two pixels in world units.
    const double n = std::fabs(std::trunc(g_.scaleX)) + std::fabs(std::trunc(g_.scaleY));
    step_ = 2.0 / (n * 0.5);
  }

  // Remembers single-pixel lines in `memo` for the rest of this painter's life: the
  // caller draws (part of) one motif pass with it, in one colour. Painters of one pass
  // may share a memo one after the other: what one of them left out, another painted.
  // With `labels`, the caller tells the painter where each label it draws goes (Forget),
  // and a fresh memo serves each painter: another's labels may lie in between.
  void RememberPixels(PixelMemo& memo, bool labels) {
    if (target_.pixelExact && !settings_.fadeOutColors && g_.width > 0 && g_.height > 0) {
      if (!memo.Active() || labels) memo.Start(g_.width, g_.height);
      memo_ = &memo;
    }
  }
  // A label has painted over `reach`.
  void Forget(const LabelBox& reach) {
    if (memo_ != nullptr) memo_->Forget(reach);
  }

  void Draw(Point& p, Point& q) {
    if (settings_.randomJitter) Jitter(p, q);
    Color saved = 0;
    if (settings_.fadeOutColors) {
      saved = g_.GetColor();
      g_.SetColor(Faded(saved, p));
    }
    if (settings_.model == kKleinModel) {
      DrawChord(PoincareToKlein(p), PoincareToKlein(q));
    } else if (settings_.model == kPoincareModel) {
      if (!settings_.highQuality) {
        DrawChord(p, q);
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
  }

  void DrawExactArc(Point p, Point q) {
    const Point pq = q - p;
    if (!(NormSquared(pq.re, pq.im) > kShortSegment)) return;
    if (target_.wholeArcs && g_.DrawWholeArc(GeodesicArc(p, q))) return;
    bool inside = false;
    bool onAxis = false;
    const double chord = Modulus(pq);
    if (DrawnAsPixel(p, q, chord, inside, onAxis)) return;
    if (inside && !onAxis && DrawnInside(p, q, chord)) return;
    // The arc as it is defined, from the hyperbolic midpoint M, with the points of the
    // polyline from fresh sines: clipped arcs, lines through (or next to) the centre,
    // and arcs that meet the axes. Tilings are symmetric about the real axis (and a
    // square picture's axes are edges between pixel rows and columns), so points of
    // these lie on pixel edges, where any other rounding would move them by a pixel.
    LineTarget exact = target_;
    exact.rotatedPoints = false;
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
    const double t = a * 0.5 * k;  // the sine of half the turn from P to M
    const double s0 = AsinOverX(t) * (side * (-a));
    const double s1 = AsinOverX(b * 0.5 * k) * (side * b);
    if (inside && !(std::fabs(std::trunc(s1 - s0)) * k > kTwoPi)) {
      // Inside the rectangle both ends and the middle are within step: DrawArc would
      // trim nothing and split nothing (its full-turn rule aside, checked here).
      const double theta = std::atan2(m.im - p.im, m.re - p.re);
      const double theta0 = std::asin(t) * side + theta - side * kPi / 2.0;
      DrawArcPolyline(exact, MakeArc(m.re, m.im, theta0, k), s0, s1);
      return;
    }
    const double theta = std::atan2(m.im - p.im, m.re - p.re);
    const double w = std::asin(t);
    const double theta0 = w * side + theta - side * kPi / 2.0;
    DrawArc(exact, MakeArc(m.re, m.im, theta0, k), s0, s1, rect_, step_);
  }

  // The arc of an unclipped segment (its box inside the rectangle, both ends inside the
  // disk), taken from P rather than M: the circle through P, M and Q is the geodesic's,
  // the circle through P and Q orthogonal to the unit circle, whose centre O solves
  // 2 Re(z conj(O)) = |z|^2 + 1 for z = P and Q. Drawn from P along the circle by the
  // arc length of the chord, turning left when O lies left of P -> Q (as the sign of the
  // turn at M says), with the polyline's points spaced as from M. False, and nothing
  // drawn, for a nearly straight geodesic and where DrawArc's full-turn rule would apply.
  bool DrawnInside(Point p, Point q, double chord) {
    Point o;
    double radiusSquared = 0.0;
    if (!GeodesicCircle(p, q, o, radiusSquared)) return false;
    if (!(radiusSquared > 0.0 && radiusSquared < kNearlyStraight)) return false;
    const double k = 1.0 / std::sqrt(radiusSquared);
    const double side = CentreOnTheLeft(p, q, o) >= 0.0 ? 1.0 : -1.0;
    const double s1 = side * chord * AsinOverX(chord * 0.5 * k);
    if (std::fabs(std::trunc(s1)) * k > kTwoPi) return false;
    const Point u = (p - o) * k;  // from the centre out to P
    DrawArcPolyline(target_, MakeArcFromDirection(p.re, p.im, u.re, u.im, k), 0.0, s1, {1.0, 0.0});
    return true;
  }

  // A single-pixel line that an earlier line of this pass painted already is left out.
  bool AlreadyPainted(Point p, Point q) {
    if (memo_ == nullptr) return false;
    int px = 0, py = 0, qx = 0, qy = 0;
    if (!PixelOf(g_, p, px, py) || !PixelOf(g_, q, qx, qy)) return false;
    return px == qx && py == qy && memo_->Seen(px, py);
  }

  void DrawChord(Point p, Point q) {
    if (AlreadyPainted(p, q)) return;
    g_.DrawLine(p.re, p.im, q.re, q.im);
  }

  // The box around P and Q that holds the arc between them: an arc of a circle turning
  // by less than half a turn lies within the circle on PQ as diameter, and geodesic
  // arcs between points of the disk turn by less than that. One chord length of margin
  // (twice what is needed) and an absolute one cover rounding.
  struct Box {
    double xmin, xmax, ymin, ymax;
  };
  static Box ArcBox(Point p, Point q, double chord) {
    const double margin = chord + kBoxMargin;
    return {Min2(p.re, q.re) - margin, Max2(p.re, q.re) + margin, Min2(p.im, q.im) - margin,
            Max2(p.im, q.im) + margin};
  }

  // Shortcuts for the arc through P and Q, both inside the disk. On a pixel-exact target
  // an arc whose box lies in one pixel inside the picture paints that pixel, whatever
  // the arc; true when it has been drawn so. `inside` tells whether the box lies within
  // the visible rectangle (with step > 0, so DrawArc would not clip), `onAxis` whether
  // it meets one of the axes.
  bool DrawnAsPixel(Point p, Point q, double chord, bool& inside, bool& onAxis) {
    inside = false;
    if (!target_.shortcuts || !(step_ > 0.0)) return false;
    if (!(NormSquared(p.re, p.im) < 1.0 && NormSquared(q.re, q.im) < 1.0)) return false;
    const Box box = ArcBox(p, q, chord);
    inside = box.xmin > bounds_.xmin && box.xmax < bounds_.xmax && box.ymin > bounds_.ymin &&
             box.ymax < bounds_.ymax;
    onAxis = (box.xmin <= 0.0 && box.xmax >= 0.0) || (box.ymin <= 0.0 && box.ymax >= 0.0);
    if (!inside || !target_.pixelExact) return false;
    if (!BoxInOnePixel(g_, box.xmin, box.xmax, box.ymin, box.ymax)) return false;
    if (!AlreadyPainted(p, p)) g_.DrawLine(p.re, p.im, p.re, p.im);
    return true;
  }

  DrawTarget& g_;
  LineTarget target_;
  const DrawSettings& settings_;
  WorldRect rect_;
  PixelMemo* memo_ = nullptr;
  struct {
    double xmin, xmax, ymin, ymax;
  } bounds_;
  double step_;
};

// A motif pass: the motif, the points its pairs use and where element labels go.
struct MotifCopies {
  const Vector<Isometry>& isometries;
  const Vector<Point>& points;
  int pairCount;
  const Vector<IndexPair>& pairs;
  const DrawSettings& settings;
  std::vector<int> used;
  Point labelOffset;
  // By label in drawing order, whether it is drawn; empty when all are. Then the drawn
  // ones by index in drawing order, and where each may paint, cut to the picture.
  std::vector<bool> shownLabels;
  std::vector<std::size_t> shownIndex;
  std::vector<LabelBox> shownReach;

  int LabelsPerCopy() const {
    return (settings.labelAllSegments ? pairCount : 0) + (settings.labelVertices ? 1 : 0);
  }
  // Whether the picture is known where labels are drawn (then memos of pixels work).
  bool LabelsPlaced() const {
    return !(settings.labelAllSegments || settings.labelVertices) || !shownLabels.empty();
  }
  bool Shown(int copy, int labelOfCopy) const {
    return shownLabels.empty() ||
           shownLabels[static_cast<std::size_t>(copy) * static_cast<std::size_t>(LabelsPerCopy()) +
                       static_cast<std::size_t>(labelOfCopy)];
  }
};

Point SegmentLabelPoint(const Point& first, const Point& second, bool klein) {
  Point at;
  GeodesicPoint(first, second, 0.5, at);
  return klein ? PoincareToKlein(at) : at;
}

Point ElementLabelPoint(const Isometry& iso, const Point& offset, bool klein) {
  const Point at = Apply(iso, offset);
  return klein ? PoincareToKlein(at) : at;
}

// The digits of a non-negative int, at most.
constexpr int kMostDigits = 10;

// The digits of a label's number (never negative).
int DigitCount(int value) {
  int digits = 1;
  for (long long power = 10; value >= power; power *= 10) ++digits;
  return digits;
}

// Where a target's label texts may paint around the pixel they are centred on, by the
// shape of the text: mirrored or not, the digits of the copy's number and of the pair's
// (0 for an element label). Asked of the target once per shape.
class LabelReach {
 public:
  explicit LabelReach(DrawTarget& g) : g_(g) {}
  // False when the target cannot tell.
  bool Of(bool mirrored, int copyDigits, int pairDigits, PixelBox* bound) {
    Shape& shape = shapes_[mirrored ? 1 : 0][static_cast<std::size_t>(copyDigits)]
                          [static_cast<std::size_t>(pairDigits)];
    if (!shape.asked) {
      std::string pattern;
      if (mirrored) pattern += '[';
      pattern.append(static_cast<std::size_t>(copyDigits), kAnyDigit);
      if (pairDigits > 0) {
        pattern += ':';
        pattern.append(static_cast<std::size_t>(pairDigits), kAnyDigit);
      }
      if (mirrored) pattern += ']';
      shape.known = g_.TextReachBound(pattern, &shape.bound);
      shape.asked = true;
    }
    *bound = shape.bound;
    return shape.known;
  }
  // The union over the labels of one copy: its element label (with `element`) and its
  // segment labels, whose pair numbers have 1 .. mostPairDigits digits.
  bool OfCopy(bool mirrored, int copyDigits, bool element, int mostPairDigits, PixelBox* bound) {
    Shape& copy = copies_[mirrored ? 1 : 0][static_cast<std::size_t>(copyDigits)];
    if (!copy.asked) {
      copy.asked = true;
      copy.known = true;
      bool first = true;
      PixelBox part;
      for (int pairDigits = element ? 0 : 1; pairDigits <= mostPairDigits && copy.known;
           ++pairDigits) {
        copy.known = Of(mirrored, copyDigits, pairDigits, &part);
        copy.bound = first ? part
                           : PixelBox{std::min(copy.bound.left, part.left),
                                      std::min(copy.bound.top, part.top),
                                      std::max(copy.bound.right, part.right),
                                      std::max(copy.bound.bottom, part.bottom)};
        first = false;
      }
    }
    *bound = copy.bound;
    return copy.known;
  }

 private:
  struct Shape {
    bool asked = false;
    bool known = false;
    PixelBox bound;
  };
  DrawTarget& g_;
  std::array<std::array<std::array<Shape, kMostDigits + 1>, kMostDigits + 1>, 2> shapes_{};
  std::array<std::array<Shape, kMostDigits + 1>, 2> copies_{};
};

// A box of world points, and the pixels of g that DrawTextCentred truncates them to (both
// ends included); false when they lie too far out to be told cheaply.
struct WorldBox {
  double xmin, xmax, ymin, ymax;
};
constexpr double kCheapPixelLimit = 1 << 30;
bool PixelsOf(const DrawTarget& g, const WorldBox& box, PixelBox* pixels) {
  // The map to pixels and the truncation are monotone, so the box's corners bound them.
  const double x0 = box.xmin * g.scaleX + g.offsetX, x1 = box.xmax * g.scaleX + g.offsetX;
  const double y0 = box.ymin * g.scaleY + g.offsetY, y1 = box.ymax * g.scaleY + g.offsetY;
  const double left = Min2(x0, x1), right = Max2(x0, x1);
  const double top = Min2(y0, y1), bottom = Max2(y0, y1);
  if (!(left > -kCheapPixelLimit && right < kCheapPixelLimit && top > -kCheapPixelLimit &&
        bottom < kCheapPixelLimit)) {
    return false;
  }
  *pixels = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
             static_cast<int>(bottom)};
  return true;
}

// The world box that holds a segment's label point (SegmentLabelPoint) without finding it:
// in the Poincaré model the geodesic arc, less than half a turn, lies in the circle on PQ
// as diameter; in the Klein model the point lies on the chord of the converted ends. False
// for ends on or outside the rim.
bool SegmentLabelBox(const Point& p, const Point& q, bool klein, WorldBox* box) {
  if (!(NormSquared(p.re, p.im) < 1.0 && NormSquared(q.re, q.im) < 1.0)) return false;
  if (klein) {
    const Point kp = PoincareToKlein(p), kq = PoincareToKlein(q);
    *box = {Min2(kp.re, kq.re) - kBoxMargin, Max2(kp.re, kq.re) + kBoxMargin,
            Min2(kp.im, kq.im) - kBoxMargin, Max2(kp.im, kq.im) + kBoxMargin};
    return true;
  }
  const double half = Modulus(q - p) * 0.5 + kBoxMargin;
  const Point mid{(p.re + q.re) * 0.5, (p.im + q.im) * 0.5};
  *box = {mid.re - half, mid.re + half, mid.im - half, mid.im + half};
  return true;
}

// Slack of the copy boxes below for the rounding of isometries that are not quite ones.
constexpr double kCopyBoxSlack = 1e-6;
bool Within(const LabelBox& inner, const LabelBox& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// A copy box that tells nothing (cut boxes have no negative sides).
constexpr LabelBox kUnknownBox{-1, -1, -1, -1};
// Copies below which their boxes are found on the calling thread, and the last copies
// whose boxes are found there before any others.
constexpr int kMinCopiesOnPool = 4096;
constexpr int kFirstCopiesBounded = 1024;

// The world box of the image of the disk |z| <= t (t < 1) under an isometry whose image
// of the centre is b: a hyperbolic disk around b, so a circle whose centre lies on the
// ray through b at b (1 - t^2) / (1 - |b|^2 t^2), radius t (1 - |b|^2) / (1 - |b|^2 t^2).
WorldBox CopyBox(Point b, double t) {
  const double r2 = NormSquared(b.re, b.im);
  const double d = 1.0 - r2 * t * t;
  const Point centre = b * ((1.0 - t * t) / d);
  const double radius = t * (1.0 - r2) / d * (1.0 + kCopyBoxSlack) + kBoxMargin;
  return {centre.re - radius, centre.re + radius, centre.im - radius, centre.im + radius};
}

// Which labels of the pass leave a pixel in the finished picture, in drawing order, into
// c.shownLabels (left empty when every label is to be drawn), with where those paint. Labels are
// taken from the last drawn back: one that the opaque cells of later labels cover wholly is left
// out, and so is one that lies outside the picture; once the cells cover the whole picture, every
// earlier one is. Their places are found as DrawCopies finds them, which only holds without jitter
// (it moves the points while drawing), and only for labels that a bound of their reach does not
// settle. Nothing drawn between the labels of a pass reads pixels back.
void ShownLabels(DrawTarget& g, MotifCopies& c) {
  const DrawSettings& settings = c.settings;
  if (settings.randomJitter || g.width <= 0 || g.height <= 0 || g.width > kLargestLabelledSide ||
      g.height > kLargestLabelledSide) {
    return;
  }
  const bool klein = settings.model == kKleinModel;
  const int perCopy = c.LabelsPerCopy();
  std::vector<bool> shown(
      static_cast<std::size_t>(c.isometries.count) * static_cast<std::size_t>(perCopy), false);
  std::vector<std::size_t> shownIndex;
  std::vector<LabelBox> shownReach;
  LabelReach reachOf(g);
  LabelCover cover(g.width, g.height);
  // Surely covered (or outside): every point of `box` centres a text of the shape whose
  // reach lies under later cells.
  const auto coveredWherever = [&](const WorldBox& box, bool mirrored, int copyDigits,
                                   int pairDigits) {
    PixelBox at, r;
    if (!PixelsOf(g, box, &at) || !reachOf.Of(mirrored, copyDigits, pairDigits, &r)) return false;
    return cover.Covers(
        CutToPicture({at.left + r.left, at.top + r.top, at.right + r.right, at.bottom + r.bottom},
                     g.width, g.height));
  };
  PixelBox cell, reach;
  // False when the target cannot tell where the text goes.
  const auto place = [&](std::size_t index, const std::string& text, const Point& at) {
    if (!g.TextBoxesCentred(text, at.re, at.im, &cell, &reach)) return false;
    const LabelBox cutReach = CutToPicture(reach, g.width, g.height);
    if (cover.Covers(cutReach)) return true;
    shown[index] = true;
    shownIndex.push_back(index);
    shownReach.push_back(cutReach);
    cover.Add(CutToPicture(cell, g.width, g.height));
    return true;
  };
  // Every label point of a copy lies in its image of the disk |z| <= motifRadius: the
  // segments' midpoints lie between their ends, the element label at the offset's image.
  double motifRadius = settings.labelVertices ? Modulus(c.labelOffset) : 0.0;
  for (const int i : c.used) motifRadius = Max2(motifRadius, Modulus(c.points[i]));
  const bool copyBoxes = !klein && motifRadius < 1.0;
  const int mostPairDigits = settings.labelAllSegments ? DigitCount(c.pairCount - 1) : 0;
  // The box each copy's labels surely lie in, cut to the picture, found on the pool;
  // kUnknownBox where the copy's labels are asked about one by one.
  std::vector<LabelBox> copyBounds;
  std::function<void(int begin, int end)> findBounds;
  int boundsFrom = 0;  // copyBounds holds the copies from here on
  LabelBox lastCovered{};
  if (copyBoxes) {
    const int mostCopyDigits = DigitCount(std::max(c.isometries.count - 1, 0));
    std::array<std::array<PixelBox, kMostDigits + 1>, 2> copyReach{};
    std::array<std::array<bool, kMostDigits + 1>, 2> known{};
    for (int m = 0; m < 2; ++m) {
      for (int digits = 1; digits <= mostCopyDigits; ++digits) {
        known[m][digits] = reachOf.OfCopy(m == 1, digits, settings.labelVertices, mostPairDigits,
                                          &copyReach[m][digits]);
      }
    }
    copyBounds.resize(static_cast<std::size_t>(c.isometries.count));
    findBounds = [&, copyReach, known](int begin, int end) {
      for (int s = begin; s < end; ++s) {
        const Isometry& iso = c.isometries[s];
        const int m = iso.orientation == -1 ? 1 : 0;
        const int digits = DigitCount(s);
        PixelBox at;
        LabelBox& bound = copyBounds[static_cast<std::size_t>(s)];
        if (!known[m][digits] || !PixelsOf(g, CopyBox(iso.b, motifRadius), &at)) {
          bound = kUnknownBox;
          continue;
        }
        const PixelBox& r = copyReach[m][digits];
        bound = CutToPicture(
            {at.left + r.left, at.top + r.top, at.right + r.right, at.bottom + r.bottom}, g.width,
            g.height);
      }
    };
    // The last copies first, on the calling thread: on a small picture their labels often
    // cover it, and then the others' boxes are never needed.
    boundsFrom = std::max(c.isometries.count - kFirstCopiesBounded, 0);
    findBounds(boundsFrom, c.isometries.count);
  }
  std::vector<Point> work(static_cast<std::size_t>(c.points.count));
  for (int s = c.isometries.count - 1; s >= 0 && !cover.Full(); --s) {
    if (copyBoxes) {
      if (s < boundsFrom) {
        ForEachRange(boundsFrom, kMinCopiesOnPool, findBounds);
        boundsFrom = 0;
      }
      const LabelBox& bound = copyBounds[static_cast<std::size_t>(s)];
      // The cover only grows, and neighbouring copies mostly fall in the last box found
      // covered.
      if (Within(bound, lastCovered)) continue;
      if (bound.left != kUnknownBox.left && cover.Covers(bound)) {
        lastCovered = bound;
        continue;
      }
    }
    const Isometry& iso = c.isometries[s];
    const std::size_t first = static_cast<std::size_t>(s) * static_cast<std::size_t>(perCopy);
    const bool mirrored = iso.orientation == -1;
    const int copyDigits = DigitCount(s);
    if (settings.labelVertices) {
      const Point at = ElementLabelPoint(iso, c.labelOffset, klein);
      if (!coveredWherever({at.re, at.re, at.im, at.im}, mirrored, copyDigits, 0) &&
          !place(first + static_cast<std::size_t>(perCopy - 1), ElementLabel(s, iso.orientation),
                 at)) {
        return;
      }
    }
    if (!settings.labelAllSegments) continue;
    for (const int i : c.used) work[static_cast<std::size_t>(i)] = Apply(iso, c.points[i]);
    for (int j = c.pairCount - 1; j >= 0; --j) {
      const Point& p = work[static_cast<std::size_t>(c.pairs[j].re)];
      const Point& q = work[static_cast<std::size_t>(c.pairs[j].im)];
      WorldBox box;
      if (SegmentLabelBox(p, q, klein, &box) &&
          coveredWherever(box, mirrored, copyDigits, DigitCount(j))) {
        continue;
      }
      if (!place(first + static_cast<std::size_t>(j), SegmentLabel(s, j, iso.orientation),
                 SegmentLabelPoint(p, q, klein))) {
        return;
      }
    }
  }
  c.shownLabels = std::move(shown);
  c.shownIndex.assign(shownIndex.rbegin(), shownIndex.rend());
  c.shownReach.assign(shownReach.rbegin(), shownReach.rend());
}

// The copies begin .. end - 1 of a pass, with their labels, into g (the painter's target).
// With `keepGoing`, it is asked before each copy and false ends the drawing there.
void DrawCopies(SegmentPainter& painter, DrawTarget& g, const MotifCopies& c, int begin, int end,
                const CopyCheck* keepGoing = nullptr) {
  const DrawSettings& settings = c.settings;
  const bool klein = settings.model == kKleinModel;
  // The next drawn label's entry in c.shownIndex and c.shownReach.
  std::size_t next =
      static_cast<std::size_t>(std::lower_bound(c.shownIndex.begin(), c.shownIndex.end(),
                                                static_cast<std::size_t>(begin) *
                                                    static_cast<std::size_t>(c.LabelsPerCopy())) -
                               c.shownIndex.begin());
  const auto drawn = [&]() {
    if (next < c.shownReach.size()) painter.Forget(c.shownReach[next++]);
  };
  std::vector<Point> work(static_cast<std::size_t>(c.points.count));
  for (int s = begin; s < end; ++s) {
    if (keepGoing != nullptr && !(*keepGoing)(s)) return;
    const Isometry& iso = c.isometries[s];
    for (const int i : c.used) work[static_cast<std::size_t>(i)] = Apply(iso, c.points[i]);
    for (int j = 0; j < c.pairCount; ++j) {
      Point& first = work[static_cast<std::size_t>(c.pairs[j].re)];
      Point& second = work[static_cast<std::size_t>(c.pairs[j].im)];
      painter.Draw(first, second);
      if (settings.labelAllSegments && c.Shown(s, j)) {
        const Color saved = g.GetColor();
        g.SetColor(kSegmentLabelColor);
        const Point at = SegmentLabelPoint(first, second, klein);
        g.DrawTextCentred(SegmentLabel(s, j, iso.orientation), at.re, at.im);
        g.SetColor(saved);
        drawn();
      }
    }
    if (settings.labelVertices && c.Shown(s, c.LabelsPerCopy() - 1)) {
      const Color saved = g.GetColor();
      g.SetColor(kElementLabelColor);
      const Point at = ElementLabelPoint(iso, c.labelOffset, klein);
      g.DrawTextCentred(ElementLabel(s, iso.orientation), at.re, at.im);
      g.SetColor(saved);
      drawn();
    }
  }
}

}  // namespace

WholeArc GeodesicArc(Point p, Point q) {
  WholeArc arc;
  arc.x1 = p.re;
  arc.y1 = p.im;
  arc.x2 = q.re;
  arc.y2 = q.im;
  Point o;
  double radiusSquared = 0.0;
  if (!GeodesicCircle(p, q, o, radiusSquared)) return arc;
  if (!(radiusSquared > 0.0 && radiusSquared < kStraightRadius * kStraightRadius)) return arc;
  arc.straight = false;
  arc.cx = o.re;
  arc.cy = o.im;
  arc.radius = std::sqrt(radiusSquared);
  // The geodesic is the arc inside the disk, less than half a turn: it runs
  // counter-clockwise when the centre lies left of P -> Q.
  arc.counterClockwise = CentreOnTheLeft(p, q, o) > 0.0;
  return arc;
}

RandomSource SetRandomSource(RandomSource source) {
  const RandomSource previous = randomSource;
  randomSource = source != nullptr ? source : &StandardRand;
  return previous;
}

void DrawGeodesicSegment(DrawTarget& g, Point& p, Point& q, double /*tolerance*/,
                         const DrawSettings& settings) {
  SegmentPainter(MakeLineTarget(g), settings).Draw(p, q);
}

namespace {

// Decimal like "%i" (a minus sign, no leading zeros or spaces), without printf's cost: the
// labels are made once per drawn segment.
void AppendDecimal(std::string& text, int value) {
  char digits[12];  // "-2147483648"
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

std::string SegmentLabel(int isometry, int pair, int orientation) {
  const bool mirrored = orientation == -1;
  std::string text;
  if (mirrored) text += '[';
  AppendDecimal(text, isometry);
  text += ':';
  AppendDecimal(text, pair);
  if (mirrored) text += ']';
  return text;
}

std::string ElementLabel(int isometry, int orientation) {
  const bool mirrored = orientation == -1;
  std::string text;
  if (mirrored) text += '[';
  AppendDecimal(text, isometry);
  if (mirrored) text += ']';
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

void DrawMotif(DrawTarget& g, const Vector<Isometry>& isometries, const Vector<Point>& points,
               int pairCount, const Vector<IndexPair>& pairs, double /*tolerance*/,
               const DrawSettings& settings, const CopyCheck* keepGoing) {
  if (pairCount < 0 || pairCount > pairs.count) return;
  for (int j = 0; j < pairCount; ++j) {
    const IndexPair pair = pairs[j];
    if (pair.re < 0 || pair.re >= points.count || pair.im < 0 || pair.im >= points.count) return;
  }
  MotifCopies copies{isometries,          points, pairCount, pairs, settings, {},
                     kDefaultLabelOffset, {},     {},        {}};
  if (settings.labelVertices) copies.labelOffset = ElementLabelOffset(isometries);
  // Only the points some pair uses are mapped: nothing reads the others (the labels use
  // the pairs' points and the isometry's own image of the label offset).
  for (int i = 0; i < points.count; ++i) {
    for (int j = 0; j < pairCount; ++j) {
      if (pairs[j].re == i || pairs[j].im == i) {
        copies.used.push_back(i);
        break;
      }
    }
  }
  const LineTarget target = MakeLineTarget(g);
  // Which labels show is found first, on the calling thread, from the target's own text
  // boxes. A drawing that may stop early keeps every label: those after the stop cover
  // nothing.
  if ((settings.labelVertices || settings.labelAllSegments) && keepGoing == nullptr) {
    ShownLabels(g, copies);
  }
  // The jitter's values come from one generator in drawing order: it stays on the calling
  // thread.
  if (!settings.randomJitter) {
    const bool arcs = settings.model == kPoincareModel && settings.highQuality;
    const long long work =
        static_cast<long long>(isometries.count) * pairCount * (arcs ? kArcWork : 1);
    std::vector<PixelMemo> memos;
    const auto drawRange = [&](DrawTarget& buffer, int begin, int end, int thread) {
      SegmentPainter painter({buffer, target.shortcuts, target.pixelExact, target.thinLines,
                              target.rotatedPoints, target.wholeArcs},
                             settings);
      if (thread != kStraightIntoTarget && copies.LabelsPlaced()) {
        painter.RememberPixels(memos[static_cast<std::size_t>(thread)], !copies.shownIndex.empty());
      }
      DrawCopies(painter, buffer, copies, begin, end);
    };
    if (work >= kMinParallelWork) memos.resize(static_cast<std::size_t>(DrawingThreads()));
    if (DrawInRanges(g, work, isometries.count, drawRange, keepGoing)) return;
  }
  SegmentPainter painter(target, settings);
  PixelMemo memo;
  if (copies.LabelsPlaced()) painter.RememberPixels(memo, false);
  DrawCopies(painter, g, copies, 0, isometries.count, keepGoing);
}

}  // namespace velquora
