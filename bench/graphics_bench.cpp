// Throughput of the software back-end: plain, wide and antialiased lines, and the flood fill.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "graphics/SoftwareTarget.h"

namespace velquora {
namespace {

constexpr int kPicture = 800;
constexpr Color kWhite = MakeColor(255, 255, 255);
constexpr Color kBlack = MakeColor(0, 0, 0);

struct WorldLine {
  double x1, y1, x2, y2;
  double pixels;  // steps along the major axis
};

// Lines between minPixels and maxPixels long, inside the disk. Chained, each starts
// where the last ended and turns a little, as the segment drawing draws an arc;
// scattered, each lies at a random place of the picture.
std::vector<WorldLine> Lines(const DrawTarget& g, double minPixels, double maxPixels,
                             bool chained) {
  std::mt19937 rng(1);
  std::uniform_real_distribution<double> centre(-0.7, 0.7), angle(0, 2 * M_PI), turn(-0.3, 0.3),
      length(minPixels, maxPixels);
  std::vector<WorldLine> out;
  double x = 0, y = 0, a = 0;
  for (int i = 0; i < 4096; ++i) {
    const double len = length(rng) / g.scaleX;
    if (chained) {
      a += turn(rng);
      if (x * x + y * y > 0.8) a = std::atan2(-y, -x);  // back toward the centre
    } else {
      x = centre(rng);
      y = centre(rng);
      a = angle(rng);
    }
    const WorldLine l{x, y, x + len * std::cos(a), y + len * std::sin(a), 0};
    const double dx = (l.x2 - l.x1) * g.scaleX, dy = (l.y2 - l.y1) * g.scaleY;
    out.push_back({l.x1, l.y1, l.x2, l.y2, std::max(std::abs(dx), std::abs(dy))});
    x = l.x2;
    y = l.y2;
  }
  return out;
}

void Prepare(SoftwareTarget& g, bool antialias, int width) {
  g.width = g.height = kPicture;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.Clear(kWhite);
  g.SetColor(kBlack);
  g.SetAntialias(antialias);
  g.SetLineWidth(width);
}

// Through the virtual slot, as the segment drawing calls it.
void DrawLines(benchmark::State& state, bool antialias, int width, double minPixels,
               double maxPixels, bool chained = true) {
  SoftwareTarget software;
  Prepare(software, antialias, width);
  DrawTarget& g = software;
  const std::vector<WorldLine> lines = Lines(software, minPixels, maxPixels, chained);
  double pixels = 0;
  for (const WorldLine& l : lines) pixels += l.pixels;
  for (auto _ : state) {
    for (const WorldLine& l : lines) g.DrawLine(l.x1, l.y1, l.x2, l.y2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
  state.counters["pixels"] = benchmark::Counter(static_cast<double>(state.iterations()) * pixels,
                                                benchmark::Counter::kIsRate);
}

void BM_PlainShortLines(benchmark::State& state) {
  DrawLines(state, false, 1, 1, 3);
}
BENCHMARK(BM_PlainShortLines);

// The same short lines at random places: every line a cache miss more than a line.
void BM_PlainShortLinesScattered(benchmark::State& state) {
  DrawLines(state, false, 1, 1, 3, false);
}
BENCHMARK(BM_PlainShortLinesScattered);

void BM_AntialiasedShortLinesScattered(benchmark::State& state) {
  DrawLines(state, true, 1, 1, 3, false);
}
BENCHMARK(BM_AntialiasedShortLinesScattered);

void BM_PlainLongLines(benchmark::State& state) {
  DrawLines(state, false, 1, 90, 110, false);
}
BENCHMARK(BM_PlainLongLines);

void BM_AntialiasedShortLines(benchmark::State& state) {
  DrawLines(state, true, 1, 1, 3);
}
BENCHMARK(BM_AntialiasedShortLines);

void BM_AntialiasedLongLines(benchmark::State& state) {
  DrawLines(state, true, 1, 90, 110, false);
}
BENCHMARK(BM_AntialiasedLongLines);

void BM_WideLongLines(benchmark::State& state) {
  DrawLines(state, false, static_cast<int>(state.range(0)), 90, 110, false);
}
BENCHMARK(BM_WideLongLines)->Arg(3)->Arg(16);

// Lines whose ends lie a million pictures away, crossing the picture or missing it.
void BM_FarOffLines(benchmark::State& state) {
  SoftwareTarget software;
  Prepare(software, state.range(0) != 0, 1);
  DrawTarget& g = software;
  std::mt19937 rng(2);
  std::uniform_real_distribution<double> far(-1e6, 1e6), near(-1, 1);
  std::vector<WorldLine> lines;
  for (int i = 0; i < 1024; ++i) lines.push_back({far(rng), near(rng), far(rng), near(rng), 0});
  for (auto _ : state) {
    for (const WorldLine& l : lines) g.DrawLine(l.x1, l.y1, l.x2, l.y2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_FarOffLines)->Arg(0)->Arg(1);

// Every round refills the whole picture: its pixels have the fill colour, not the
// pen's, so they are crossed and painted again.
void BM_FloodFill1000(benchmark::State& state) {
  SoftwareTarget g;
  g.width = g.height = 1000;
  g.SetWorldWindow(-1, 1, -1, 1);
  g.Resize();
  g.Clear(kWhite);
  g.SetColor(kBlack);
  for (auto _ : state) {
    g.FloodFill(0, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_FloodFill1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velquora
