// Copies of an image tiling's picture at points the test finds by its own reflections.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <string>

#include "graphics/Color.h"
#include "scene/SceneImage.h"
#include "support/ReferenceGeometry.h"
#include "support/TestPicture.h"

namespace velquora::test {

inline Point FromStd(C z) {
  return {z.real(), z.imag()};
}

// Textbook Möbius translations: 0 to c, and c to 0.
inline C ToCentre(C z, C c) {
  return (z - c) / (1.0 - std::conj(c) * z);
}
inline C FromCentre(C w, C c) {
  return (w + c) / (1.0 + std::conj(c) * w);
}

// A point of the picture in its own units ([-1, 1], y up) and the colour drawn there.
struct Probe {
  double x;
  double y;
  QColor color;
};
// Two quadrants and the arrow's head: no turn of the picture takes these three colours to
// the same three places as a mirror image does.
inline const std::array<Probe, 3> kProbes = {
    {{0.5, 0.5, kUpperRight}, {-0.5, 0.5, kUpperLeft}, {0.708, 0.292, kArrow}}};

// The region's frame as the placement documents it: centre, radius, and the picture's
// x direction, all in the tiling's frame (Face: in the frame moved by the face centre).
struct RegionFrame {
  C centre;
  double radius;
  C across;  // unit: the picture's x axis; for Face at the face centre after the move
  bool face;
  C faceCentre;
};

inline RegionFrame FrameOf(int p, int q, int mapping) {
  const Vector<Point> t = FundamentalTriangle(p, q);
  const C m = ToStd(t[1]);
  const C c = ToStd(t[2]);
  if (mapping == kImageMappingFace) {
    const C mMoved = ToCentre(m, c);
    return {0.0, std::abs(mMoved), mMoved / std::abs(mMoved), true, c};
  }
  const C corner = mapping == kImageMappingTriangle ? m : std::conj(c);
  const C centre = (corner + c) / 3.0;
  const double radius =
      std::max({std::abs(centre), std::abs(corner - centre), std::abs(c - centre)});
  return {centre, radius, 1.0, false, 0.0};
}

// The probe's point of the region for a picture at `scale`.
inline Point ProbePoint(const RegionFrame& f, const Probe& probe, double scale) {
  const C w = f.centre + f.radius * scale * C(probe.x, probe.y) * f.across;
  return FromStd(f.face ? FromCentre(w, f.faceCentre) : w);
}

// A group element as a word of reflections in the triangle's sides (0: VM, 1: MC, 2: CV),
// the last letter applied first.
inline Point ApplyWord(const std::string& word, Point z, const Vector<Point>& t) {
  for (auto letter = word.rbegin(); letter != word.rend(); ++letter) {
    const int side = *letter - '0';
    z = Reflect(z, t[side], t[(side + 1) % 3]);
  }
  return z;
}

inline bool Near(Color got, const QColor& want) {
  return std::abs(RedOf(got) - want.red()) <= 2 && std::abs(GreenOf(got) - want.green()) <= 2 &&
         std::abs(BlueOf(got) - want.blue()) <= 2;
}

inline double Turn(Point a, Point b, Point c) {
  return (b.re - a.re) * (c.im - a.im) - (b.im - a.im) * (c.re - a.re);
}

// Elements near the triangle, even and odd, up to seven reflections out.
inline const char* const kWords[] = {"",     "0",    "1",     "2",     "10",  "12",   "121",
                                     "1012", "2101", "12101", "21012", "010", "0121", "1210121"};

// The image tiling of {p, q} with `mapping`, the picture at `scale` (small enough to lie
// inside the region), coloured at disk points (the tiling's frame) by `colourAt`: the
// probes show their colours in the region and at their images under every word, the
// picture turned (and, for Face, turned about the face centre) or, for Triangle under an
// odd word, mirrored.
inline void ExpectCopiesOfProbes(int p, int q, int mapping, double scale,
                                 const std::function<Color(Point)>& colourAt) {
  const Vector<Point> t = FundamentalTriangle(p, q);
  const RegionFrame frame = FrameOf(p, q, mapping);
  std::array<Point, 3> source;
  for (int i = 0; i < 3; ++i) {
    source[i] = ProbePoint(frame, kProbes[i], scale);
    ASSERT_TRUE(Near(colourAt(source[i]), kProbes[i].color)) << "probe " << i << " in the region";
  }
  const double sourceTurn = Turn(source[0], source[1], source[2]);
  for (const std::string word : kWords) {
    SCOPED_TRACE("word " + word);
    const bool odd = word.size() % 2 == 1;
    // Triangle shows the region's picture under every element; the others only under
    // rotations, so an odd word is first made even by the mirror in VM.
    const std::string element = mapping != kImageMappingTriangle && odd ? word + "0" : word;
    // Face copies the whole p-gon, in one of its p turns about the face centre.
    const int turns = mapping == kImageMappingFace ? p : 1;
    bool found = false;
    for (int k = 0; k < turns && !found; ++k) {
      std::array<Point, 3> image;
      bool all = true;
      for (int i = 0; i < 3 && all; ++i) {
        Point s = source[i];
        if (frame.face) {
          const C turn = std::polar(1.0, 2.0 * kPi * k / p);
          s = FromStd(FromCentre(turn * ToCentre(ToStd(s), frame.faceCentre), frame.faceCentre));
        }
        image[i] = ApplyWord(element, s, t);
        all = Near(colourAt(image[i]), kProbes[i].color);
      }
      if (!all) continue;
      found = true;
      const bool mirrored = (Turn(image[0], image[1], image[2]) > 0) != (sourceTurn > 0);
      EXPECT_EQ(mirrored, mapping == kImageMappingTriangle && odd);
    }
    EXPECT_TRUE(found) << "no copy of the probes at the word's images";
  }
}

}  // namespace velquora::test
