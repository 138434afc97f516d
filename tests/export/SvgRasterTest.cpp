// Tiling pictures of the SVG target rasterised by Qt's SVG renderer and compared with the
// software picture: lines, labels and filled faces.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "SvgDocument.h"
#include "SvgPictures.h"

namespace velquora {
namespace {

using test::AllPieces;
using test::Named;
using test::Rasterised;
using test::SceneOf;
using test::SoftwarePicture;
using test::SvgElement;
using test::SvgElements;
using test::SvgPicture;
using test::SvgPiece;
using test::SvgPieces;
using test::UniformSnub;

std::array<int, 3> Channels(QRgb c) {
  return {qRed(c), qGreen(c), qBlue(c)};
}

// True when `pixel` is the background blended at least `least` of the way toward
// `color`, as an antialiased raster paints a line of that colour.
bool ShowsColor(QRgb pixel, QRgb color, QRgb background, double least) {
  const std::array<int, 3> p = Channels(pixel), c = Channels(color), b = Channels(background);
  double dot = 0, len = 0;
  for (int i = 0; i < 3; ++i) {
    dot += (p[i] - b[i]) * static_cast<double>(c[i] - b[i]);
    len += (c[i] - b[i]) * static_cast<double>(c[i] - b[i]);
  }
  if (len == 0) return false;
  const double alpha = dot / len;
  if (alpha < least) return false;
  double residual = 0;
  for (int i = 0; i < 3; ++i) {
    const double d = p[i] - (b[i] + alpha * (c[i] - b[i]));
    residual += d * d;
  }
  return residual < 24.0 * 24.0;
}

struct Agreement {
  double softwareFound = 0;  // share of the software's lit pixels matched in the SVG raster
  double svgFound = 0;       // and the other way round
};

// The document with only the elements drawn in one colour (and the background).
std::string OnlyColor(const std::string& document, const std::string& hex) {
  std::string out;
  bool inGroup = false, keepGroup = false;
  // Layers (a figure's group, around its paths) are kept, whatever they hold.
  std::vector<bool> layers;
  std::size_t at = 0;
  for (int line = 0; at < document.size(); ++line) {
    std::size_t end = document.find('\n', at);
    if (end == std::string::npos) end = document.size();
    const std::string text = document.substr(at, end - at);
    at = end + 1;
    const bool ofColor = text.find("\"" + hex + "\"") != std::string::npos;
    bool keep = line < 3 || text == "</svg>";  // declaration, root, background
    if (text.rfind("<g ", 0) == 0 && text.find("inkscape:groupmode") != std::string::npos) {
      layers.push_back(true);
      keep = true;
    } else if (text.rfind("<g ", 0) == 0) {
      layers.push_back(false);
      inGroup = true;
      keepGroup = ofColor;
      keep = keepGroup;
    } else if (text == "</g>") {
      const bool layer = !layers.empty() && layers.back();
      if (!layers.empty()) layers.pop_back();
      keep = layer || keepGroup;
      if (!layer) inGroup = false;
    } else if (inGroup) {
      keep = keepGroup;
    } else if (ofColor) {
      keep = true;
    }
    if (keep) out += text + '\n';
  }
  return out;
}

std::string HexOf(QRgb c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", qRed(c), qGreen(c), qBlue(c));
  return buffer;
}

// Lit pixels are those not of the background colour (the software picture's) or
// showing one of its colours (the SVG raster's). A software pixel is matched when the
// raster of the SVG's elements of its colour shows that colour within one pixel (the
// colours of overlapping antialiased lines blend in the whole raster); a pixel showing
// a colour in the whole raster when the software picture has that colour within one
// pixel.
Agreement Compare(const QImage& software, const std::string& document, QRgb background) {
  const int w = software.width(), h = software.height();
  const QImage svg = Rasterised(document, w, h);
  std::map<QRgb, QImage> layers;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb c = software.pixel(x, y) | 0xFF000000;
      if (c != background && layers.count(c) == 0) {
        layers[c] = Rasterised(OnlyColor(document, HexOf(c)), w, h);
      }
    }
  }
  auto nearby = [&](int x, int y, auto&& test) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && test(nx, ny)) return true;
      }
    }
    return false;
  };
  long lit = 0, found = 0, svgLit = 0, svgFound = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb c = software.pixel(x, y) | 0xFF000000;
      if (c != background) {
        ++lit;
        const QImage& layer = layers[c];
        if (nearby(x, y, [&](int nx, int ny) {
              return ShowsColor(layer.pixel(nx, ny), c, background, 0.25);
            })) {
          ++found;
        }
      }
      // A pixel that can be read as more than one colour (a faint white as a strong
      // grey) is not counted.
      int shown = 0;
      QRgb shownColor = 0;
      for (const auto& [color, layer] : layers) {
        if (ShowsColor(svg.pixel(x, y), color, background, 0.25)) {
          ++shown;
          shownColor = color;
        }
      }
      if (shown == 1 && ShowsColor(svg.pixel(x, y), shownColor, background, 0.5)) {
        ++svgLit;
        if (nearby(x, y, [&](int nx, int ny) {
              return (software.pixel(nx, ny) | 0xFF000000) == shownColor;
            })) {
          ++svgFound;
        }
      }
    }
  }
  return {lit ? static_cast<double>(found) / lit : 1.0,
          svgLit ? static_cast<double>(svgFound) / svgLit : 1.0};
}

struct PictureCase {
  const char* name;
  Scene scene;
  int size = 360;
};

std::vector<PictureCase> PictureCases() {
  std::vector<PictureCase> cases;
  Scene primalDual = SceneOf(7, 3, 0);
  primalDual.drawSettings.highQuality = true;
  primalDual.drawSettings.maxVertices = 2000;
  cases.push_back({"{7,3} primal and dual, high quality", primalDual});

  Scene klein = SceneOf(4, 5, kOmnitruncatedRow);
  klein.drawSettings.model = kKleinModel;
  klein.drawSettings.maxVertices = 2000;
  cases.push_back({"{4,5} omnitruncated, Klein", klein});

  Scene snub = UniformSnub();
  snub.drawSettings.maxVertices = 2000;
  cases.push_back({"{7,3} uniform snub", snub});

  Scene labels = SceneOf(7, 3, 0);
  labels.drawSettings.highQuality = true;
  labels.drawSettings.labelVertices = labels.drawSettings.labelAllSegments = true;
  labels.drawSettings.drawGrid = true;
  labels.drawSettings.maxVertices = 30;
  // Larger, so that fewer labels cover one another (the SVG writes a pass's labels
  // above its lines, where the software picture lets later lines cross them).
  cases.push_back({"labels and grid", labels, 720});

  Scene schwarz = SceneOf(7, 3, 0);
  schwarz.drawSettings.highQuality = true;
  schwarz.drawSettings.drawSchwarzTriangle = true;
  schwarz.drawSettings.maxVertices = 500;
  cases.push_back({"Schwarz polygon", schwarz});

  Scene moved = SceneOf(5, 4, 3);
  moved.drawSettings.highQuality = true;
  moved.drawSettings.maxVertices = 2000;
  moved.view = Compose(Translation({0.35, -0.2}), Rotation(0.7));
  cases.push_back({"translated and rotated view", moved});
  return cases;
}

TEST(SvgTargetPicture, RasterOfTheSvgAgreesWithTheSoftwarePicture) {
  for (const PictureCase& c : PictureCases()) {
    const int size = c.size;
    const QImage software = SoftwarePicture(c.scene, size, size);
    const std::string svg = SvgPicture(c.scene, size, size);
    const Color bg = c.scene.drawSettings.backgroundColor;
    const Agreement agreement = Compare(software, svg, qRgb(RedOf(bg), GreenOf(bg), BlueOf(bg)));
    EXPECT_GE(agreement.softwareFound, 0.995) << c.name;
    EXPECT_GE(agreement.svgFound, 0.995) << c.name;
  }
}

// How far `shown` lies from the nearest blend of a and b (the colour an antialiased edge
// between them takes), in the largest channel difference.
int DistanceToBlend(QRgb shown, QRgb a, QRgb b) {
  const int da[3] = {qRed(b) - qRed(a), qGreen(b) - qGreen(a), qBlue(b) - qBlue(a)};
  const int ds[3] = {qRed(shown) - qRed(a), qGreen(shown) - qGreen(a), qBlue(shown) - qBlue(a)};
  const double norm = da[0] * da[0] + da[1] * da[1] + da[2] * da[2];
  const double t =
      norm > 0 ? std::clamp((da[0] * ds[0] + da[1] * ds[1] + da[2] * ds[2]) / norm, 0.0, 1.0) : 0.0;
  double worst = 0;
  for (int k = 0; k < 3; ++k) worst = std::max(worst, std::fabs(ds[k] - t * da[k]));
  return static_cast<int>(worst);
}

// Filled pictures, inside radius 0.9 where faces are many pixels wide and away from the
// lines (the snub's; the others are off): nearly every pixel of the SVG's raster has the
// software pixel's colour, and every one but a few is a colour of a software pixel at
// most one pixel away, or the antialiased blend of two.
TEST(SvgTargetPicture, FilledFacesRasteriseLikeTheSoftwarePicture) {
  Scene faces = SceneOf(7, 3, kOmnitruncatedRow);
  faces.drawSettings.highQuality = true;
  faces.drawSettings.fillMode = kFillFaces;
  faces.drawSettings.maxVertices = 2000;
  faces.drawSettings.enablePrimal = faces.drawSettings.enableDual = false;
  Scene triangles = SceneOf(4, 5, 0);
  triangles.drawSettings.model = kKleinModel;
  triangles.drawSettings.fillMode = kFillTriangles;
  triangles.drawSettings.maxVertices = 2000;
  triangles.drawSettings.enablePrimal = triangles.drawSettings.enableDual = false;
  Scene snub = UniformSnub();
  snub.drawSettings.fillMode = kFillFaces;
  snub.drawSettings.maxVertices = 2000;
  constexpr int kSize = 360;
  constexpr int kBlendSlack = 12;  // per channel, for the raster's rounding
  for (const auto& [name, scene] :
       {std::pair{"faces", faces}, std::pair{"triangles", triangles}, std::pair{"snub", snub}}) {
    const QImage software = SoftwarePicture(scene, kSize, kSize);
    const Color snubColor = scene.drawSettings.snubColor;
    const QRgb lineColor = qRgb(RedOf(snubColor), GreenOf(snubColor), BlueOf(snubColor));
    const QImage svg = Rasterised(SvgPicture(scene, kSize, kSize), kSize, kSize);
    long inside = 0, same = 0, unexplained = 0;
    for (int y = 1; y + 1 < kSize; ++y) {
      for (int x = 1; x + 1 < kSize; ++x) {
        const double wx = (x + 0.5 - kSize / 2.0) / ((kSize - 1) / 2.0);
        const double wy = (y + 0.5 - kSize / 2.0) / ((kSize - 1) / 2.0);
        if (!(wx * wx + wy * wy < 0.81)) continue;
        std::vector<QRgb> around;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) around.push_back(software.pixel(x + dx, y + dy));
        }
        // Lines are compared by the line tests: pixels next to one are left out.
        if (std::find(around.begin(), around.end(), lineColor) != around.end()) continue;
        ++inside;
        const QRgb shown = svg.pixel(x, y);
        same += DistanceToBlend(shown, software.pixel(x, y), software.pixel(x, y)) <= kBlendSlack;
        bool explained = false;
        for (std::size_t i = 0; i < around.size() && !explained; ++i) {
          for (std::size_t j = i; j < around.size() && !explained; ++j) {
            explained = DistanceToBlend(shown, around[i], around[j]) <= kBlendSlack;
          }
        }
        unexplained += explained ? 0 : 1;
      }
    }
    EXPECT_GE(same, inside * 9 / 10) << name;
    EXPECT_LE(unexplained, inside / 100) << name;
  }
}

TEST(SvgTargetPicture, FilledFacesArePathsOfExactArcsBelowTheLines) {
  Scene scene = SceneOf(4, 5, kOmnitruncatedRow);
  scene.drawSettings.highQuality = true;
  scene.drawSettings.fillMode = kFillFaces;
  scene.drawSettings.maxVertices = 200;
  const std::string document = SvgPicture(scene, 300, 300);
  const DrawSettings& s = scene.drawSettings;
  int faces = 0, arcs = 0, firstStroke = -1, lastFace = -1, index = 0;
  // Lines are one path, or a group that gives its paths their style.
  for (const SvgElement& e : SvgElements(document)) {
    if (e.name != "path" && e.name != "g") continue;
    const std::string fill = e.Attribute("fill");
    if (fill == "none" && firstStroke < 0) firstStroke = index;
    for (const Color c : {s.vertexFaceColor, s.edgeFaceColor, s.centreFaceColor}) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
      if (fill != hex) continue;
      ++faces;
      lastFace = index;
      for (const SvgPiece& piece : SvgPieces(e.Attribute("d"))) {
        arcs += piece.kind == SvgPiece::Kind::kArc ? 1 : 0;
      }
    }
    ++index;
  }
  EXPECT_GE(faces, 3);  // a path or more per colour
  EXPECT_GT(arcs, 100);
  EXPECT_LT(lastFace, firstStroke);
}

}  // namespace
}  // namespace velquora
