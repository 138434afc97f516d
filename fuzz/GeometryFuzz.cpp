// Fuzz target: every public function of the geometry kernel on doubles straight from the input.
#include <algorithm>
#include <cstdint>

#include "FuzzInput.h"
#include "geometry/Complex.h"
#include "geometry/Geodesic.h"
#include "geometry/Isometry.h"
#include "geometry/Numeric.h"
#include "geometry/Vector.h"

namespace {

// The kernel's results are kept from being optimised away.
volatile double sink = 0.0;

void Keep(double v) {
  sink = sink + v;
}

void Keep(velquora::Point z) {
  Keep(z.re);
  Keep(z.im);
}

void Keep(const velquora::Isometry& m) {
  Keep(m.a);
  Keep(m.b);
  Keep(static_cast<double>(m.orientation));
}

}  // namespace

// Input layout: doubles (f64) and ints (i32) in the order they are taken below; a short
// input reads zeros past its end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquora;
  fuzzing::FuzzInput in(data, size);
  const auto point = [&] {
    const double re = in.Take<double>();
    return Point{re, in.Take<double>()};
  };
  const auto isometry = [&] {
    const Point a = point();
    const Point b = point();
    return Isometry{a, b, in.TakeBool() ? -1 : 1};
  };
  const Point p = point();
  const Point q = point();
  const double x = in.Take<double>();
  const double y = in.Take<double>();
  const double t = in.Take<double>();

  Keep(p + q);
  Keep(p - q);
  Keep(-p);
  Keep(p * q);
  Keep(p * x);
  Keep(x * p);
  Keep(p / q);
  Keep(Conj(p));
  Keep(ModulusSquared(p));
  Keep(static_cast<double>(p == q));

  for (const double v : {x, y, t}) {
    Keep(ExpM1(v));
    Keep(Log1P(v));
    Keep(Sinh(v));
    Keep(Cosh(v));
    Keep(Tanh(v));
    Keep(Asinh(v));
    Keep(Acosh(v));
    Keep(Atanh(v));
    Keep(TanhHalf(v));
    Keep(TwiceAtanh(v));
    Keep(OneMinusCos(v));
    Keep(Sinc(v));
    Keep(AsinOverX(v));
    Keep(OneMinusCosOverX(v));
  }
  Keep(Lerp(x, y, t));
  Keep(std::min(x, y));
  Keep(std::max(x, y));
  Keep(Max4(x, y, t, p.re));
  Keep(static_cast<double>(std::max(in.Take<int>(), in.Take<int>())));
  Keep(NormSquared(x, y));
  Vector<Point> columns(2);
  columns[0] = p;
  columns[1] = q;
  Point mapped;
  LinearMap2(mapped, point(), columns);
  Keep(mapped);
  Keep(PoincareToKlein(p));
  Point klein = q;
  KleinToPoincare(klein);
  Keep(klein);

  const Isometry m = isometry();
  const Isometry r = isometry();
  Keep(Apply(m, p));
  Keep(Compose(m, r));
  Keep(Inverse(m));
  Keep(Power(m, in.Take<int>()));
  Keep(Rotation(x));
  Keep(Translation(q));
  Keep(RenormalizeRotation(p));
  Keep(ConjugationSign(in.Take<int>()));

  Point out;
  Keep(GeodesicPoint(p, q, t, out));
  Keep(out);
  Keep(GeodesicDistance(p, q));
  // A row of points written into a vector with room for them, as the callers make it.
  const int n = in.TakeInRange(0, 16);
  const int k = in.TakeInRange(0, 4);
  Vector<Point> points(n + k);
  Keep(static_cast<double>(GeodesicPoints(p, q, x, n, k, points)));
  for (int i = 0; i < points.count; ++i) Keep(points[i]);
  return 0;
}
