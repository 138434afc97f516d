// Throughput of the isometry kernel: Apply and Compose.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "geometry/Isometry.h"

namespace velquora {
namespace {

std::vector<Isometry> SampleIsometries(int n) {
  std::vector<Isometry> out;
  for (int i = 0; i < n; ++i) {
    const double t = 0.37 * i;
    Isometry m = Rotation(t);
    m.b = {0.5 * std::cos(1.7 * t), 0.5 * std::sin(2.3 * t)};
    m.orientation = i % 3 == 0 ? -1 : 1;
    out.push_back(m);
  }
  return out;
}

constexpr int kBatch = 1024;

// Independent operations, as the renderer issues them: one isometry over many points.
void BM_Apply(benchmark::State& state) {
  const std::vector<Isometry> ms = SampleIsometries(kBatch);
  std::vector<Point> in(kBatch), out(kBatch);
  for (int i = 0; i < kBatch; ++i) in[i] = ms[(i * 7) % kBatch].b * 0.9;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) out[i] = Apply(ms[i], in[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Apply);

// Many parents times one generator, as the enumeration and the rotated copies do.
void BM_Compose(benchmark::State& state) {
  const std::vector<Isometry> ms = SampleIsometries(kBatch);
  std::vector<Isometry> out(kBatch);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) out[i] = Compose(ms[i], ms[(i + 1) & (kBatch - 1)]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Compose);

// A dependent chain, as the view accumulates drag steps: latency, not throughput.
void BM_ComposeChain(benchmark::State& state) {
  const std::vector<Isometry> ms = SampleIsometries(64);
  Isometry acc = IdentityIsometry;
  std::size_t i = 0;
  for (auto _ : state) {
    acc = Compose(ms[i++ & 63], acc);
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeChain);

}  // namespace
}  // namespace velquora

BENCHMARK_MAIN();
