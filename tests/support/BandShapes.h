// Drawing calls of every kind the software rasteriser bands, for tests of pictures drawn in bands.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <QImage>

#include "graphics/DrawTarget.h"
#include "graphics/SoftwareTarget.h"

namespace velquora::test {

// What a case draws: lines of every slope (crossing many rows, within one pixel, leaving
// the picture, beyond the coordinate limit, not finite), polylines whose lines join, points,
// polygons, texts and a Clear.
enum class BandShapes { kLines, kPolylines, kPoints, kPolygons, kTexts, kClear };

struct BandCase {
  const char* name;
  BandShapes shapes;
  bool antialias;
  int lineWidth;
};

// A picture of odd size with something beneath, so that blending reads varied pixels.
inline void PrepareBandPicture(SoftwareTarget& g, const BandCase& c) {
  g.width = 97;
  g.height = 83;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.Clear(MakeColor(20, 40, 60));
  // Over all of it another colour than the brush, which texts fill their cells with.
  g.SetColor(MakeColor(60, 20, 40));
  const WorldPoint all[] = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
  g.FillPolygon(all, 4);
  g.SetColor(MakeColor(200, 100, 0));
  g.SetLineWidth(5);
  g.DrawLine(-1.0, 0.9, 1.0, -0.8);
  g.SetAntialias(c.antialias);
  g.SetLineWidth(c.lineWidth);
  g.SetColor(MakeColor(90, 230, 150));
}

inline void DrawBandShapes(DrawTarget& g, BandShapes shapes) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  switch (shapes) {
    case BandShapes::kLines:
      for (int i = 0; i < 40; ++i) {
        const double a = i * 0.157;
        g.DrawLine(0.05 * i - 1.1, 0.93, 1.2 * std::cos(a), 1.2 * std::sin(a));
      }
      g.DrawLine(-0.5, -0.3, -0.5, -0.3);  // one pixel
      g.DrawLine(-0.9, 0.0, 0.9, 0.013);   // nearly level
      g.DrawLine(0.31, -1.4, 0.33, 1.4);   // nearly upright, through the picture
      g.DrawLine(-3e9, -2e9, 4e9, 3e9);    // beyond the coordinate limit
      g.DrawLine(kNaN, 0.0, 0.5, 0.5);
      break;
    case BandShapes::kPolylines:
      // A square spiral inward, its leftward lines rising: a stroke of more lines than the
      // replay keeps in one piece, whose lines leave their corners in rows of their own.
      for (int i = 0; i < 24; ++i) {
        const auto corner = [](int k) {
          const double e = 0.9 - 0.03 * k;
          switch (k % 4) {
            case 0:
              return WorldPoint{e, -e};  // bottom right
            case 1:
              return WorldPoint{-e, -e + 0.1};  // bottom left, higher
            case 2:
              return WorldPoint{-e, e};  // top left
            default:
              return WorldPoint{e, e};  // top right
          }
        };
        g.DrawLine(corner(i).x, corner(i).y, corner(i + 1).x, corner(i + 1).y);
      }
      for (int k = 0; k < 3; ++k) {
        const double r = 0.3 + 0.3 * k;
        for (int i = 0; i < 60; ++i) {
          const double a = i * 0.11, b = (i + 1) * 0.11;
          g.DrawLine(r * std::cos(a), r * std::sin(a) * 1.3, r * std::cos(b),
                     r * std::sin(b) * 1.3);
        }
      }
      break;
    case BandShapes::kPoints:
      for (int i = 0; i < 60; ++i) g.DrawPoint(std::sin(i * 1.7), std::cos(i * 0.9), (i % 7 - 2) * 3);
      break;
    case BandShapes::kPolygons: {
      std::vector<WorldPoint> star;
      for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 0.95 : 0.35;
        star.push_back({r * std::cos(i * 0.628), r * std::sin(i * 0.628)});
      }
      g.FillPolygon(star.data(), static_cast<int>(star.size()));
      g.SetColor(MakeColor(250, 250, 10));
      const WorldPoint thin[] = {{-1.2, -0.02}, {1.3, 0.0}, {1.3, 0.03}};
      g.FillPolygon(thin, 3);
      const WorldPoint tall[] = {{-0.5, -1.5}, {-0.45, 1.5}, {-0.4, -1.5}};
      g.FillPolygon(tall, 3);
      break;
    }
    case BandShapes::kTexts:
      for (int i = 0; i < 12; ++i) {
        g.DrawTextCentred(i % 2 == 0 ? "12" : "[4:0]", std::cos(i * 0.5), std::sin(i * 0.8));
        g.DrawTextAt("3:-1", 0.8 * std::sin(i * 0.3) - 0.2, 1.0 - i * 0.17);
      }
      break;
    case BandShapes::kClear:
      g.DrawLine(-0.9, -0.9, 0.9, 0.8);
      g.Clear(MakeColor(5, 5, 90));
      g.DrawLine(-0.9, 0.9, 0.9, -0.6);
      break;
  }
}

// A line that starts where the shapes' last line ended: joined to it when they left a
// stroke open, so that it shows the state the target was left in.
inline void DrawFollowingLine(DrawTarget& g) {
  const double r = 0.9, b = 60 * 0.11;
  g.DrawLine(r * std::cos(b), r * std::sin(b) * 1.3, -0.2, -0.95);
  g.DrawLine(-0.2, -0.95, 0.9, -0.7);
}

// Bands of `rows` rows each, from the top, the last one what is left.
inline std::vector<std::unique_ptr<DrawTarget>> StartBands(SoftwareTarget& g, int rows) {
  std::vector<std::unique_ptr<DrawTarget>> bands;
  for (int top = 0; top < g.height; top += rows) {
    bands.push_back(g.Bands()->MakeBand());
    g.Bands()->StartBand(*bands.back(), top, top + rows);
  }
  return bands;
}

}  // namespace velquora::test
