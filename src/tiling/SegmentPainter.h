// The painter of one geodesic segment: its model, method, shortcuts and memo of painted pixels.
#pragma once

#include "geometry/Complex.h"
#include "geometry/Numeric.h"
#include "graphics/DrawTarget.h"
#include "scene/DrawSettings.h"
#include "tiling/DrawArc.h"
#include "tiling/JitterFade.h"
#include "tiling/LineTarget.h"
#include "tiling/ModelSegments.h"
#include "tiling/PixelMemo.h"

namespace velquora {

// Draws the geodesic from P to Q by the settings: with randomJitter the end points are
// moved first (four values in the order P.re, P.im, Q.re, Q.im), written back into the
// caller's points and pulled in to radius 0.99; with fadeOutColors the colour darkens
// towards the rim by P's radius and is restored afterwards. Then the Klein model draws
// the straight line of the converted ends, the Poincaré model a chord (low quality, unless
// the target takes the whole arc), a
// row of eleven dots (alternate method) or the exact circle arc, clipped to the
// visible rectangle; a target that takes whole arcs (DrawWholeArc) gets the arc as one.
// The other models draw through their maps (DrawModelGeodesic). Segments
// shorter than sqrt(1e-9) draw no arc. The tolerance is accepted for the callers' sake: the
// geodesic points it would go to do not use it.
void DrawGeodesicSegment(DrawTarget& g, Point& p, Point& q, double tolerance,
                         const DrawSettings& settings);

// Everything a segment needs from the target and the settings, taken once per call of
// DrawGeodesicSegment or DrawMotif. Draw is inline: a motif pass calls it for every
// segment of every copy.
class SegmentPainter {
 public:
  // The segments' tolerance only ever reached GeodesicPoints, which does not use it;
  // the dots below take the same points from GeodesicPoint.
  // Draws into target.g, which has the mapping and size of the target it stands for.
  SegmentPainter(const LineTarget& target, const DrawSettings& settings);

  // Remembers single-pixel lines in `memo` for the rest of this painter's life: the
  // caller draws (part of) one motif pass with it, in one colour. Painters of one pass
  // may share a memo one after the other: what one of them left out, another painted.
  // With `labels`, the caller tells the painter where each label it draws goes (Forget),
  // and a fresh memo serves each painter: another's labels may lie in between.
  void RememberPixels(PixelMemo& memo, bool labels);
  // A label has painted over `reach`.
  void Forget(const LabelBox& reach) {
    if (memo_ != nullptr) memo_->Forget(reach);
  }

  // With jitter, moves the segments' ends by `steps` (one entry per segment drawn, in
  // order, taken beforehand by TakeJitterSteps) instead of asking the random source.
  void ReplayJitter(const JitterSteps* steps) { jitterSteps_ = steps; }

  void Draw(Point& p, Point& q) {
    if (settings_.randomJitter) {
      if (jitterSteps_ != nullptr) {
        JitterBy(p, q, *jitterSteps_++);
      } else {
        Jitter(p, q);
      }
    }
    Color saved = 0;
    if (settings_.fadeOutColors) {
      saved = g_.GetColor();
      g_.SetColor(Faded(saved, p));
    }
    if (settings_.model == kKleinModel) {
      DrawChord(PoincareToKlein(p), PoincareToKlein(q));
    } else if (settings_.model == kPoincareModel) {
      if (!settings_.highQuality) {
        // Low quality is the screen's speed choice: a target that takes whole arcs (a
        // vector file) gets the exact arc at either quality.
        if (!(target_.wholeArcs && DrawnWhole(p, q))) DrawChord(p, q);
      } else if (settings_.alternateDraw) {
        DrawDots(p, q);
      } else {
        DrawExactArc(p, q);
      }
    } else {
      DrawModelGeodesic(target_, settings_.model, settings_.highQuality, rect_, p, q);
    }
    if (settings_.fadeOutColors) g_.SetColor(saved);
  }

 private:
  void DrawDots(Point p, Point q);
  // The exact arc offered whole; false when the target declines it or it is too short.
  bool DrawnWhole(Point p, Point q);
  void DrawExactArc(Point p, Point q);
  bool DrawnInside(Point p, Point q, double chord);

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

  static WorldBox ArcBox(Point p, Point q, double chord);
  bool DrawnAsPixel(Point p, Point q, double chord, bool& inside, bool& onAxis);

  DrawTarget& g_;
  LineTarget target_;
  const DrawSettings& settings_;
  WorldRect rect_;
  PixelMemo* memo_ = nullptr;
  const JitterSteps* jitterSteps_ = nullptr;  // the next segment's, when replayed
  WorldBox bounds_;                           // rect_, its bounds in order
  double step_;
};

}  // namespace velquora
