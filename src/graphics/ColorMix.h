// ColorMix: a colour with its channels as doubles, for the sums and blends of shading and sampling.
#pragma once

#include <algorithm>
#include <cmath>

#include "graphics/Color.h"

namespace velquora {

// Channels on the scale of 0 to 255, not rounded.
struct ColorMix {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

constexpr ColorMix MixOf(Color c) {
  return {static_cast<double>(RedOf(c)), static_cast<double>(GreenOf(c)),
          static_cast<double>(BlueOf(c))};
}

// a + (b - a) t, channel by channel: t = 0 gives a, t = 1 gives b.
constexpr ColorMix Blend(ColorMix a, ColorMix b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A channel rounded to the nearest level, within 0 to 255.
inline int RoundedLevel(double v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
}

inline Color RoundedColor(ColorMix m) {
  return MakeColor(RoundedLevel(m.r), RoundedLevel(m.g), RoundedLevel(m.b));
}

}  // namespace velquora
