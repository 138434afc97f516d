// Cost of the Schwarz geometry per call: the Wythoff point, the fold, picking, the snub solver.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "scene/TruncationPresets.h"
#include "schwarz/SchwarzTriangle.h"
#include "schwarz/UniformSnub.h"
#include "schwarz/WythoffPicking.h"
#include "schwarz/WythoffPoint.h"

namespace velquora {
namespace {

constexpr double kPi = std::numbers::pi;

// The {7,3} triangle: vertex, edge midpoint, face centre.
SchwarzTriangle SevenThree() {
  const double h = std::acosh(std::cos(kPi / 7) / std::sin(kPi / 3));
  const double r = std::acosh(1.0 / (std::tan(kPi / 7) * std::tan(kPi / 3)));
  SchwarzTriangle t;
  t.Resize(3);
  t[0] = {0.0, 0.0};
  t[1] = {std::tanh(h / 2), 0.0};
  t[2] = {std::tanh(r / 2) * std::cos(kPi / 3), std::tanh(r / 2) * std::sin(kPi / 3)};
  return t;
}

// Points spread over the disk out to radius 0.95, as clicks land in a window.
std::vector<Point> Clicks(int n) {
  std::vector<Point> out;
  for (int i = 0; i < n; ++i) {
    const double r = 0.95 * std::sqrt((i + 0.5) / n);
    const double t = 2.399963 * i;  // golden angle
    out.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return out;
}

// Twice per render, once per pass that needs it: the eleven presets in turn.
void BM_WythoffPointFromCoefficients(benchmark::State& state) {
  const SchwarzTriangle t = SevenThree();
  std::vector<Vector<double>> presets;
  for (const auto& p : TruncationPresets) {
    Vector<double> c(3);
    for (int k = 0; k < 3; ++k) c[k] = p[k];
    presets.push_back(c);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(WythoffPointFromCoefficients(presets[i++ % presets.size()], t));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WythoffPointFromCoefficients);

// Once per mouse move while the right button is held.
void BM_PickWythoffPoint(benchmark::State& state) {
  SchwarzTriangle t = SevenThree();
  const std::vector<Point> clicks = Clicks(256);
  Vector<double> c(3);
  std::size_t i = 0;
  for (auto _ : state) {
    const Point z = clicks[i++ & 255];
    benchmark::DoNotOptimize(PickWythoffPoint(t, c, z.re, z.im));
    benchmark::DoNotOptimize(c.data);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PickWythoffPoint);

// The worst fold that still succeeds near the rim, and the 200 tests of a failing one.
void BM_FoldNearTheCircle(benchmark::State& state) {
  SchwarzTriangle t = SevenThree();
  const double r = state.range(0) == 0 ? 0.99999 : 1.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FoldIntoSchwarzTriangle(t, 0.6 * r, 0.8 * r));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FoldNearTheCircle)->Arg(0)->Arg(1);

// One press of "Make Snub Uniform".
void BM_SolveUniformSnub(benchmark::State& state) {
  const SchwarzTriangle t = SevenThree();
  for (auto _ : state) {
    benchmark::DoNotOptimize(SolveUniformSnub(t));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveUniformSnub);

}  // namespace
}  // namespace velquora
