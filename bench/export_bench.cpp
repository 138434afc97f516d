// Export: the SVG of a large tiling beside its PNG, an 8000 x 8000 PNG drawn and written, against
// Qt's encoder, and the PNG's size and time by level and filters on four kinds of picture.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "PngRun.h"
#include "export/PictureFile.h"
#include "export/PictureRender.h"
#include "export/PngFile.h"
#include "scene/TruncationPresets.h"

namespace velquora {
namespace {

Scene HighQuality(int maxVertices, bool antialias) {
  Scene scene;
  scene.drawSettings.highQuality = true;
  scene.drawSettings.maxVertices = maxVertices;
  scene.antialias = antialias;
  return scene;
}

// The scene's render and document at 800 x 800.
void SvgDocument(benchmark::State& state, const Scene& scene) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::optional<std::string> document = RenderSvg(scene, 800, 800);
    bytes = document->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["megabytes"] = static_cast<double>(bytes) / 1e6;
}

// {7,3} primal and dual at 20000 vertices, high quality.
void BM_SvgPrimalDual20000(benchmark::State& state) {
  SvgDocument(state, HighQuality(20000, false));
}
BENCHMARK(BM_SvgPrimalDual20000)->Unit(benchmark::kMillisecond);

// The PNG of that scene, drawn at 800 x 800 on every core and written to a file: the time
// the SVG's is measured against.
void BM_PngPrimalDual20000(benchmark::State& state) {
  bench::DrawAndWritePng(state, HighQuality(20000, false), 800,
                         QStringLiteral("velquora-bench-primal-dual.png"));
}
BENCHMARK(BM_PngPrimalDual20000)->Unit(benchmark::kMillisecond);

// The same with every segment labelled: a text between most two lines of a pass.
void BM_SvgLabelledSegments20000(benchmark::State& state) {
  Scene scene = HighQuality(20000, false);
  scene.drawSettings.labelAllSegments = true;
  SvgDocument(state, scene);
}
BENCHMARK(BM_SvgLabelledSegments20000)->Unit(benchmark::kMillisecond);

constexpr int kLargeSide = 8000;

// The scene drawn at 8000 x 8000 and written to a PNG file, with a progress asked as the
// export dialog asks it.
void PngDrawnAndWritten(benchmark::State& state, const Scene& scene) {
  long long asked = 0;
  const RenderProgress progress = [&asked](long long, long long) {
    ++asked;
    return true;
  };
  bench::DrawAndWritePng(state, scene, kLargeSide, QStringLiteral("velquora-bench-8000.png"),
                         &progress);
  state.counters["progress_calls"] = static_cast<double>(asked) / state.iterations();
}

// {7,3} at 200000 vertices, high quality, antialiased.
void BM_Png8000DrawnAndWritten(benchmark::State& state) {
  PngDrawnAndWritten(state, HighQuality(200000, true));
}
BENCHMARK(BM_Png8000DrawnAndWritten)->Unit(benchmark::kMillisecond)->Iterations(3);

// The encoders alone on that picture: ours, and Qt's at its default compression.
void PngEncoding(benchmark::State& state, bool qtDefault) {
  const QImage image = RenderPicture(HighQuality(200000, true), kLargeSide, kLargeSide);
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    const bool ok =
        qtDefault ? QImageWriter(&buffer, "PNG").write(image) : WritePng(image, buffer, &error);
    if (!ok) {
      state.SkipWithError("encoding failed");
      break;
    }
    bytes = buffer.size();
  }
  state.counters["megabytes"] = static_cast<double>(bytes) / 1e6;
}
// The kinds of picture a PNG holds: lines on black (aliased and antialiased), filled faces,
// and antialiased lines on a dark and on a light background.
Scene PictureKind(int kind) {
  Scene scene = HighQuality(20000, kind != 0);
  DrawSettings& s = scene.drawSettings;
  switch (kind) {
    case 2:  // the README's filled omnitruncated {7, 3}
      scene.truncationIndex = kOmnitruncatedRow;
      scene.coefficients = {TruncationPresets[kOmnitruncatedRow][0],
                            TruncationPresets[kOmnitruncatedRow][1],
                            TruncationPresets[kOmnitruncatedRow][2]};
      s.enableDual = false;
      s.fillMode = kFillFaces;
      break;
    case 3:  // as docs/example.velquora: gold lines on dark blue
      scene.lineThickness = 2;
      s.primalColor = MakeColor(0xff, 0xd2, 0x4a);
      s.backgroundColor = MakeColor(0x0b, 0x1a, 0x33);
      break;
    case 4:  // dark lines on white paper
      s.primalColor = MakeColor(0x20, 0x30, 0x60);
      s.dualColor = MakeColor(0xa0, 0x30, 0x20);
      s.backgroundColor = MakeColor(0xff, 0xff, 0xff);
      break;
    default:
      break;
  }
  return scene;
}

// Arguments: the picture kind, the zlib level, the filters (PngCompression::filters), the
// filter cost (0 the least sum, 1 the fewest changes), whether run lengths are tried too,
// at 2000 x 2000.
void BM_PngSize(benchmark::State& state) {
  constexpr int kSide = 2000;
  const QImage image = RenderPicture(PictureKind(static_cast<int>(state.range(0))), kSide, kSide);
  const PngCompression compression{
      .level = static_cast<int>(state.range(1)),
      .filters = static_cast<unsigned>(state.range(2)),
      .cost = state.range(3) == 0 ? PngFilterCost::kLeastSum : PngFilterCost::kFewestChanges,
      .runLengthToo = state.range(4) != 0};
  qint64 bytes = 0;
  for (auto _ : state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!WritePng(image, buffer, &error, compression)) {
      state.SkipWithError(error.toStdString().c_str());
      break;
    }
    bytes = buffer.size();
  }
  state.counters["kilobytes"] = static_cast<double>(bytes) / 1e3;
}
// For each kind: the chosen filters and cost at four levels, and at level 4 the other
// choices one at a time (no filter, every filter by the least sum or the fewest changes,
// no run-length try).
void PngSizeCases(benchmark::internal::Benchmark* b) {
  constexpr long long kChosen = kPngFilterNone | kPngFilterSub | kPngFilterUp;
  for (long long kind = 0; kind < 5; ++kind) {
    for (const long long level : {1, 3, 4, 6}) b->Args({kind, level, kChosen, 1, 1});
    b->Args({kind, 4, kPngFilterNone, 1, 1});
    b->Args({kind, 4, kAllPngFilters, 0, 1});
    b->Args({kind, 4, kAllPngFilters, 1, 1});
    b->Args({kind, 4, kChosen, 0, 1});
    b->Args({kind, 4, kChosen, 1, 0});
  }
}
BENCHMARK(BM_PngSize)
    ->ArgNames({"kind", "level", "filters", "cost", "runs"})
    ->Apply(PngSizeCases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The filled omnitruncated {7, 3} at 20000 vertices, antialiased, drawn and written.
void BM_Png8000FilledDrawnAndWritten(benchmark::State& state) {
  PngDrawnAndWritten(state, PictureKind(2));
}
BENCHMARK(BM_Png8000FilledDrawnAndWritten)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Png8000Encode(benchmark::State& state) {
  PngEncoding(state, false);
}
void BM_Png8000EncodeQtDefault(benchmark::State& state) {
  PngEncoding(state, true);
}
BENCHMARK(BM_Png8000Encode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Png8000EncodeQtDefault)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velquora
