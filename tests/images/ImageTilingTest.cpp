// The image tiling's colours at copies of region points, found by reflections the test composes
// itself.
#include "images/ImageTiling.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "support/ReferenceGeometry.h"
#include "support/TestPicture.h"

namespace velquora {
namespace {

using test::C;
using test::ToStd;

constexpr int kPictureSide = 128;
constexpr double kScale = 0.15;  // the whole picture inside every region
constexpr double kTinyFootprint = 1e-9;

Point FromStd(C z) {
  return {z.real(), z.imag()};
}

// Textbook Möbius translations: 0 to c, and c to 0.
C ToCentre(C z, C c) {
  return (z - c) / (1.0 - std::conj(c) * z);
}
C FromCentre(C w, C c) {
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
const std::array<Probe, 3> kProbes = {
    {{0.5, 0.5, test::kUpperRight}, {-0.5, 0.5, test::kUpperLeft}, {0.708, 0.292, test::kArrow}}};

// The region's frame as the placement documents it: centre, radius, and the picture's
// x direction, all in the tiling's frame (Face: in the frame moved by the face centre).
struct RegionFrame {
  C centre;
  double radius;
  C across;  // unit: the picture's x axis; for Face at the face centre after the move
  bool face;
  C faceCentre;
};

RegionFrame FrameOf(int p, int q, int mapping) {
  const Vector<Point> t = test::FundamentalTriangle(p, q);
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

Point ProbePoint(const RegionFrame& f, const Probe& probe) {
  const C w = f.centre + f.radius * kScale * C(probe.x, probe.y) * f.across;
  return FromStd(f.face ? FromCentre(w, f.faceCentre) : w);
}

// A group element as a word of reflections in the triangle's sides (0: VM, 1: MC, 2: CV),
// the last letter applied first.
Point ApplyWord(const std::string& word, Point z, const Vector<Point>& t) {
  for (auto letter = word.rbegin(); letter != word.rend(); ++letter) {
    const int side = *letter - '0';
    z = test::Reflect(z, t[side], t[(side + 1) % 3]);
  }
  return z;
}

bool Near(Color got, const QColor& want) {
  return std::abs(RedOf(got) - want.red()) <= 2 && std::abs(GreenOf(got) - want.green()) <= 2 &&
         std::abs(BlueOf(got) - want.blue()) <= 2;
}

double Turn(Point a, Point b, Point c) {
  return (b.re - a.re) * (c.im - a.im) - (b.im - a.im) * (c.re - a.re);
}

const char* const kWords[] = {"",     "0",    "1",     "2",     "10",  "12",   "121",
                              "1012", "2101", "12101", "21012", "010", "0121", "1210121"};

struct Pair {
  int p;
  int q;
};
constexpr Pair kPairs[] = {{7, 3}, {4, 5}};

TEST(ImageTiling, CopiesShowTheRegionsPictureTurnedOrMirroredAsTheMappingSays) {
  const MipPicture picture = BuildMipPicture(test::QuadrantPicture(kPictureSide));
  for (const Pair pair : kPairs) {
    const Vector<Point> t = test::FundamentalTriangle(pair.p, pair.q);
    for (int mapping = kImageMappingTriangle; mapping <= kImageMappingFace; ++mapping) {
      SCOPED_TRACE(std::to_string(pair.p) + "," + std::to_string(pair.q) + " " +
                   kImageMappingNames[mapping]);
      const std::optional<ImageTiling> tiling = MakeImageTiling(
          pair.p, pair.q, mapping, ImagePlacement{kScale, 0.0, {0.0, 0.0}}, MakeColor(0, 0, 0));
      ASSERT_TRUE(tiling);
      const RegionFrame frame = FrameOf(pair.p, pair.q, mapping);
      std::array<Point, 3> source;
      for (int i = 0; i < 3; ++i) {
        source[i] = ProbePoint(frame, kProbes[i]);
        ASSERT_TRUE(
            Near(ImageColorAt(*tiling, picture, source[i], kTinyFootprint), kProbes[i].color))
            << "probe " << i << " in the region itself";
      }
      const double sourceTurn = Turn(source[0], source[1], source[2]);
      for (const std::string word : kWords) {
        SCOPED_TRACE("word " + word);
        const bool odd = word.size() % 2 == 1;
        // Triangle shows the region's picture under every element; the others only under
        // rotations, so an odd word is first made even by the mirror in VM.
        const std::string element = mapping != kImageMappingTriangle && odd ? word + "0" : word;
        // Face copies the whole p-gon, in one of its p turns about the face centre.
        const int turns = mapping == kImageMappingFace ? pair.p : 1;
        bool found = false;
        for (int k = 0; k < turns && !found; ++k) {
          std::array<Point, 3> image;
          bool all = true;
          for (int i = 0; i < 3; ++i) {
            Point s = source[i];
            if (frame.face) {
              const C turn = std::polar(1.0, 2.0 * test::kPi * k / pair.p);
              s = FromStd(
                  FromCentre(turn * ToCentre(ToStd(s), frame.faceCentre), frame.faceCentre));
            }
            image[i] = ApplyWord(element, s, t);
            all = all &&
                  Near(ImageColorAt(*tiling, picture, image[i], kTinyFootprint), kProbes[i].color);
          }
          if (!all) continue;
          found = true;
          const bool mirrored = (Turn(image[0], image[1], image[2]) > 0) != (sourceTurn > 0);
          EXPECT_EQ(mirrored, mapping == kImageMappingTriangle && odd);
        }
        EXPECT_TRUE(found) << "no copy of the probes at the word's images";
      }
    }
  }
}

TEST(ImageTiling, PointsOutsideThePictureOrTheDiskTakeTheOutsideColour) {
  const MipPicture picture = BuildMipPicture(test::QuadrantPicture(kPictureSide));
  const Color outside = MakeColor(1, 2, 3);
  const std::optional<ImageTiling> tiling =
      MakeImageTiling(7, 3, kImageMappingFace, ImagePlacement{kScale, 0.0, {0.0, 0.0}}, outside);
  ASSERT_TRUE(tiling);
  // The face's corner lies beyond the quarter-size picture; (1, 0) is the rim.
  const Vector<Point> t = test::FundamentalTriangle(7, 3);
  EXPECT_EQ(ImageColorAt(*tiling, picture, t[0], kTinyFootprint), outside);
  EXPECT_EQ(ImageColorAt(*tiling, picture, {1.0, 0.0}, kTinyFootprint), outside);
  EXPECT_FALSE(MakeImageTiling(3, 3, kImageMappingFace, {}, outside));
  EXPECT_FALSE(MakeImageTiling(7, 3, 3, {}, outside));
}

TEST(ImageTiling, PlacementMovesTurnsAndScalesThePictureInItsRegion) {
  const MipPicture picture = BuildMipPicture(test::QuadrantPicture(kPictureSide));
  const RegionFrame frame = FrameOf(4, 5, kImageMappingFace);
  // Offset half a radius right, a quarter turn, double size: the upper right quadrant's
  // probe (0.5, 0.5) turns to (-0.5, 0.5) at double size, then moves right.
  const ImagePlacement placement{2.0 * kScale, 90.0, {0.5, 0.0}};
  const std::optional<ImageTiling> tiling =
      MakeImageTiling(4, 5, kImageMappingFace, placement, MakeColor(0, 0, 0));
  ASSERT_TRUE(tiling);
  for (const Probe& probe : kProbes) {
    const C turned = C(-probe.y, probe.x) * 2.0;
    const Probe moved{turned.real() + 0.5 / kScale, turned.imag(), probe.color};
    EXPECT_TRUE(Near(ImageColorAt(*tiling, picture, ProbePoint(frame, moved), kTinyFootprint),
                     probe.color));
  }
}

}  // namespace
}  // namespace velquora
