// Export: the SVG of a large tiling, and an 8000 x 8000 PNG drawn and written, against Qt's
// encoder.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include "export/PictureFile.h"
#include "export/PictureRender.h"
#include "export/PngFile.h"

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

// The same with every segment labelled: a text between most two lines of a pass.
void BM_SvgLabelledSegments20000(benchmark::State& state) {
  Scene scene = HighQuality(20000, false);
  scene.drawSettings.labelAllSegments = true;
  SvgDocument(state, scene);
}
BENCHMARK(BM_SvgLabelledSegments20000)->Unit(benchmark::kMillisecond);

constexpr int kLargeSide = 8000;

// {7,3} at 200000 vertices, high quality, antialiased, 8000 x 8000, drawn and written to a
// PNG file, with a progress asked as the export dialog asks it.
void BM_Png8000DrawnAndWritten(benchmark::State& state) {
  const Scene scene = HighQuality(200000, true);
  const QString path = QDir::temp().filePath(QStringLiteral("velquora-bench-8000.png"));
  qint64 bytes = 0;
  long long asked = 0;
  const RenderProgress progress = [&asked](long long, long long) {
    ++asked;
    return true;
  };
  for (auto _ : state) {
    const QImage image = RenderPicture(scene, kLargeSide, kLargeSide, &progress);
    QString error;
    if (!WriteImagePicture(image, path, PictureFormat::kPng, &error)) {
      state.SkipWithError(error.toStdString().c_str());
      break;
    }
    bytes = QFileInfo(path).size();
  }
  QFile::remove(path);
  state.counters["megabytes"] = static_cast<double>(bytes) / 1e6;
  state.counters["progress_calls"] = static_cast<double>(asked) / state.iterations();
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
