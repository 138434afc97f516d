// Building the mip levels of a picture and sampling them trilinearly.
#include "images/MipPicture.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace velquora {

namespace {

// A colour with channels as doubles, for sums and blends.
struct Mix {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

Mix MixOf(Color c) {
  return {static_cast<double>(RedOf(c)), static_cast<double>(GreenOf(c)),
          static_cast<double>(BlueOf(c))};
}

Mix Blend(Mix a, Mix b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

int Channel(double v) {
  return static_cast<int>(std::clamp(std::lround(v), 0L, 255L));
}

Color ColorOf(Mix m) {
  return MakeColor(Channel(m.r), Channel(m.g), Channel(m.b));
}

MipLevel Halved(const MipLevel& from) {
  MipLevel to;
  to.width = (from.width + 1) / 2;
  to.height = (from.height + 1) / 2;
  to.texels.resize(static_cast<std::size_t>(to.width) * to.height);
  for (int y = 0; y < to.height; ++y) {
    const int y0 = 2 * y;
    const int y1 = std::min(y0 + 1, from.height - 1);
    for (int x = 0; x < to.width; ++x) {
      const int x0 = 2 * x;
      const int x1 = std::min(x0 + 1, from.width - 1);
      const auto at = [&](int xx, int yy) {
        return MixOf(from.texels[static_cast<std::size_t>(yy) * from.width + xx]);
      };
      const Mix a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
      to.texels[static_cast<std::size_t>(y) * to.width + x] = ColorOf(
          {(a.r + b.r + c.r + d.r) / 4, (a.g + b.g + c.g + d.g) / 4, (a.b + b.b + c.b + d.b) / 4});
    }
  }
  return to;
}

// An odd side repeats its last row or column in the 2 × 2 averages, so the chain's last
// level is not quite the mean: it is replaced by the mean of level 0 itself.
Color ExactMean(const MipLevel& level) {
  double r = 0.0, g = 0.0, b = 0.0;
  for (const Color c : level.texels) {
    r += RedOf(c);
    g += GreenOf(c);
    b += BlueOf(c);
  }
  const double n = static_cast<double>(level.texels.size());
  return ColorOf({r / n, g / n, b / n});
}

Mix Bilinear(const MipLevel& level, double u, double v) {
  // u, v in [0, 1] across the level; texel centres at (i + 0.5) / width.
  const double x = std::clamp(u * level.width - 0.5, 0.0, level.width - 1.0);
  const double y = std::clamp(v * level.height - 0.5, 0.0, level.height - 1.0);
  const int x0 = static_cast<int>(x);
  const int y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, level.width - 1);
  const int y1 = std::min(y0 + 1, level.height - 1);
  const double fx = x - x0;
  const double fy = y - y0;
  const auto at = [&](int xx, int yy) {
    return MixOf(level.texels[static_cast<std::size_t>(yy) * level.width + xx]);
  };
  return Blend(Blend(at(x0, y0), at(x1, y0), fx), Blend(at(x0, y1), at(x1, y1), fx), fy);
}

}  // namespace

MipPicture BuildMipPicture(const QImage& image) {
  MipPicture picture;
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) return picture;
  // Premultiplied: a transparent pixel is black whatever colour it keeps.
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  MipLevel base;
  base.width = rgba.width();
  base.height = rgba.height();
  base.texels.resize(static_cast<std::size_t>(base.width) * base.height);
  for (int y = 0; y < base.height; ++y) {
    const uchar* row = rgba.constScanLine(y);
    for (int x = 0; x < base.width; ++x) {
      base.texels[static_cast<std::size_t>(y) * base.width + x] =
          MakeColor(row[4 * x], row[4 * x + 1], row[4 * x + 2]);
    }
  }
  picture.levels.push_back(std::move(base));
  while (picture.levels.back().width > 1 || picture.levels.back().height > 1) {
    picture.levels.push_back(Halved(picture.levels.back()));
  }
  picture.levels.back().texels.front() = ExactMean(picture.levels.front());
  return picture;
}

Color SampleMipPicture(const MipPicture& picture, double x, double y, double footprint) {
  if (picture.levels.empty()) return MakeColor(0, 0, 0);
  const MipLevel& base = picture.levels.front();
  const int last = static_cast<int>(picture.levels.size()) - 1;
  // Level k texels are 2^k level-0 pixels wide; a footprint of one pixel or less reads
  // level 0 alone.
  const double level = std::log2(std::max(footprint, 1.0));
  if (!(level < last)) return MeanColor(picture);
  const int lower = static_cast<int>(level);
  const double u = x / base.width;
  const double v = y / base.height;
  const Mix near = Bilinear(picture.levels[lower], u, v);
  const Mix far = Bilinear(picture.levels[lower + 1], u, v);
  return ColorOf(Blend(near, far, level - lower));
}

Color MeanColor(const MipPicture& picture) {
  return picture.levels.empty() ? MakeColor(0, 0, 0) : picture.levels.back().texels.front();
}

}  // namespace velquora
