// Building the mip levels of a picture and sampling them trilinearly.
#include "images/MipPicture.h"

#include "geometry/Numeric.h"
#include "graphics/ColorMix.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace velquora {

namespace {

// The 2 × 2 block of `from` that texel (x, y) of the next level averages, an odd side
// repeating its last row or column.
struct Block {
  std::size_t a, b, c, d;
};

Block BlockAt(const MipLevel& from, int x, int y) {
  const int x0 = 2 * x;
  const int x1 = std::min(x0 + 1, from.width - 1);
  const int y0 = 2 * y;
  const int y1 = std::min(y0 + 1, from.height - 1);
  const auto at = [&](int xx, int yy) { return static_cast<std::size_t>(yy) * from.width + xx; };
  return {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1)};
}

MipLevel Halved(const MipLevel& from) {
  MipLevel to;
  to.width = (from.width + 1) / 2;
  to.height = (from.height + 1) / 2;
  const std::size_t size = static_cast<std::size_t>(to.width) * to.height;
  to.texels.resize(size);
  if (!from.alpha.empty()) to.alpha.resize(size);
  for (int y = 0; y < to.height; ++y) {
    for (int x = 0; x < to.width; ++x) {
      const Block k = BlockAt(from, x, y);
      const std::size_t i = static_cast<std::size_t>(y) * to.width + x;
      const ColorMix a = MixOf(from.texels[k.a]), b = MixOf(from.texels[k.b]),
                     c = MixOf(from.texels[k.c]), d = MixOf(from.texels[k.d]);
      to.texels[i] = RoundedColor(
          {(a.r + b.r + c.r + d.r) / 4, (a.g + b.g + c.g + d.g) / 4, (a.b + b.b + c.b + d.b) / 4});
      if (!to.alpha.empty()) {
        to.alpha[i] = static_cast<std::uint8_t>(RoundedLevel(
            (from.alpha[k.a] + from.alpha[k.b] + from.alpha[k.c] + from.alpha[k.d]) / 4.0));
      }
    }
  }
  return to;
}

// An odd side repeats its last row or column in the 2 × 2 averages, so the chain's last
// level is not quite the mean: it is replaced by the mean of level 0 itself.
void SetExactMean(const MipLevel& level, MipLevel& last) {
  double r = 0.0, g = 0.0, b = 0.0;
  for (const Color c : level.texels) {
    r += RedOf(c);
    g += GreenOf(c);
    b += BlueOf(c);
  }
  const double n = static_cast<double>(level.texels.size());
  last.texels.front() = RoundedColor({r / n, g / n, b / n});
  if (level.alpha.empty()) return;
  double a = 0.0;
  for (const std::uint8_t v : level.alpha) a += v;
  last.alpha.front() = static_cast<std::uint8_t>(RoundedLevel(a / n));
}

// The bilinear weights of (u, v) in [0, 1] across a level: texel centres at
// (i + 0.5) / width.
struct Footing {
  std::size_t i00, i10, i01, i11;
  double fx, fy;
};

Footing FootingAt(const MipLevel& level, double u, double v) {
  const double x = std::clamp(u * level.width - 0.5, 0.0, level.width - 1.0);
  const double y = std::clamp(v * level.height - 0.5, 0.0, level.height - 1.0);
  const int x0 = static_cast<int>(x);
  const int y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, level.width - 1);
  const int y1 = std::min(y0 + 1, level.height - 1);
  const auto at = [&](int xx, int yy) { return static_cast<std::size_t>(yy) * level.width + xx; };
  return {at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1), x - x0, y - y0};
}

ColorMix Bilinear(const MipLevel& level, const Footing& f) {
  const auto at = [&](std::size_t i) { return MixOf(level.texels[i]); };
  return Blend(Blend(at(f.i00), at(f.i10), f.fx), Blend(at(f.i01), at(f.i11), f.fx), f.fy);
}

double BilinearAlpha(const MipLevel& level, const Footing& f) {
  const auto at = [&](std::size_t i) { return static_cast<double>(level.alpha[i]); };
  return Lerp(Lerp(at(f.i00), at(f.i10), f.fx), Lerp(at(f.i01), at(f.i11), f.fx), f.fy);
}

// A premultiplied colour of opacity `alpha` (0 .. 255) over `under`.
Color Over(ColorMix premultiplied, double alpha, Color under) {
  const ColorMix u = MixOf(under);
  const double clear = 1.0 - alpha / 255.0;
  return RoundedColor({premultiplied.r + clear * u.r, premultiplied.g + clear * u.g,
                       premultiplied.b + clear * u.b});
}

}  // namespace

MipPicture BuildMipPicture(const QImage& image) {
  MipPicture picture;
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return picture;
  // Premultiplied, so that a clear pixel adds nothing to the averages whatever colour it
  // keeps.
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  MipLevel base;
  base.width = rgba.width();
  base.height = rgba.height();
  const std::size_t size = static_cast<std::size_t>(base.width) * base.height;
  base.texels.resize(size);
  base.alpha.resize(size);
  bool opaque = true;
  for (int y = 0; y < base.height; ++y) {
    const uchar* row = rgba.constScanLine(y);
    for (int x = 0; x < base.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * base.width + x;
      base.texels[i] = MakeColor(row[4 * x], row[4 * x + 1], row[4 * x + 2]);
      base.alpha[i] = row[4 * x + 3];
      opaque = opaque && row[4 * x + 3] == 255;
    }
  }
  if (opaque) base.alpha.clear();
  picture.levels.push_back(std::move(base));
  while (picture.levels.back().width > 1 || picture.levels.back().height > 1) {
    picture.levels.push_back(Halved(picture.levels.back()));
  }
  SetExactMean(picture.levels.front(), picture.levels.back());
  return picture;
}

Color SampleMipPicture(const MipPicture& picture, double x, double y, double footprint,
                       Color under) {
  if (picture.levels.empty()) return under;
  const MipLevel& base = picture.levels.front();
  const int last = static_cast<int>(picture.levels.size()) - 1;
  // Level k texels are 2^k level-0 pixels wide; a footprint of one pixel or less reads
  // level 0 alone.
  const double level = std::log2(std::max(footprint, 1.0));
  if (!(level < last)) return MeanColor(picture, under);
  const int lower = static_cast<int>(level);
  const double u = x / base.width;
  const double v = y / base.height;
  const MipLevel& nearLevel = picture.levels[lower];
  const MipLevel& farLevel = picture.levels[lower + 1];
  const Footing nearFooting = FootingAt(nearLevel, u, v);
  const Footing farFooting = FootingAt(farLevel, u, v);
  const double t = level - lower;
  const ColorMix colour =
      Blend(Bilinear(nearLevel, nearFooting), Bilinear(farLevel, farFooting), t);
  if (base.alpha.empty()) return RoundedColor(colour);
  return Over(colour,
              Lerp(BilinearAlpha(nearLevel, nearFooting), BilinearAlpha(farLevel, farFooting), t),
              under);
}

Color MeanColor(const MipPicture& picture, Color under) {
  if (picture.levels.empty()) return under;
  const MipLevel& last = picture.levels.back();
  if (last.alpha.empty()) return last.texels.front();
  return Over(MixOf(last.texels.front()), last.alpha.front(), under);
}

}  // namespace velquora
