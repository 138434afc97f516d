// Jitter from the installed random source, and the fade by the cosine of the radius.
#include "tiling/JitterFade.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>

#include "geometry/Numeric.h"

namespace velquora {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kJitterAmplitude = 0.02;
constexpr int kJitterSteps = 32;
constexpr double kJitterClamp = 0.99;

int StandardRand() {
  return std::rand();
}
RandomSource randomSource = &StandardRand;

}  // namespace

JitterSteps TakeJitterSteps() {
  JitterSteps steps{};
  for (std::int8_t& step : steps) step = static_cast<std::int8_t>(randomSource() % kJitterSteps);
  return steps;
}

void JitterBy(Point& p, Point& q, const JitterSteps& steps) {
  double* coordinates[4] = {&p.re, &p.im, &q.re, &q.im};
  for (int i = 0; i < 4; ++i) {
    const int k = steps[static_cast<std::size_t>(i)];
    *coordinates[i] += (k * (1.0 / kJitterSteps) * 2.0 - 1.0) * kJitterAmplitude;
  }
  for (Point* point : {&p, &q}) {
    const double r2 = NormSquared(point->re, point->im);
    // The squared radius is compared with 0.99 itself; the clamp pulls to radius 0.99.
    if (r2 > kJitterClamp) *point = *point * (kJitterClamp / std::sqrt(r2));
  }
}

void Jitter(Point& p, Point& q) {
  JitterBy(p, q, TakeJitterSteps());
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

RandomSource SetRandomSource(RandomSource source) {
  const RandomSource previous = randomSource;
  randomSource = source != nullptr ? source : &StandardRand;
  return previous;
}

}  // namespace velquora
