// Image tilings: {7,3} at 800 x 800 while the view is dragged, by either renderer on every core,
// and an 8000 x 8000 PNG drawn and written.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "PngRun.h"
#include "export/PictureFile.h"
#include "export/PictureRender.h"
#include "geometry/Isometry.h"

namespace velquora {
namespace {

// The picture of the tilings: 512 pixels a side, four shades and a disk, written once.
QString BenchPicturePath() {
  static const QString path = [] {
    const QString file = QDir::temp().filePath(QStringLiteral("velquora-bench-image.png"));
    QImage image(512, 512, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 256, 256, QColor(220, 40, 40));
    painter.fillRect(256, 0, 256, 256, QColor(40, 200, 60));
    painter.fillRect(0, 256, 256, 256, QColor(40, 60, 220));
    painter.fillRect(256, 256, 256, 256, QColor(230, 210, 40));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(300, 200), 90, 60);
    painter.end();
    image.save(file);
    return file;
  }();
  return path;
}

Scene ImageScene(int renderer) {
  Scene scene;
  scene.renderer = renderer;
  scene.antialias = true;
  scene.drawSettings.fillMode = kFillImage;
  scene.drawSettings.maxVertices = 2000;
  scene.image.path = BenchPicturePath();
  scene.image.mapping = kImageMappingFace;
  return scene;
}

// A drag: each frame the view moves a little further, as a mouse drag moves it.
void Dragged(benchmark::State& state, int renderer) {
  constexpr int kSide = 800;
  constexpr double kStep = 0.002;
  Scene scene = ImageScene(renderer);
  for (auto _ : state) {
    scene.view = Compose(Translation({kStep, 0.5 * kStep}), scene.view);
    const QImage image = RenderPicture(scene, kSide, kSide);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(kSide) * kSide);
}

// The per-pixel renderer, primal and dual over the picture.
void BM_ImageTiling800Dragged(benchmark::State& state) {
  Dragged(state, kPixelsRenderer);
}
BENCHMARK(BM_ImageTiling800Dragged)->Unit(benchmark::kMillisecond);

// The lines renderer over the per-pixel fill.
void BM_ImageTilingLines800Dragged(benchmark::State& state) {
  Dragged(state, kLinesRenderer);
}
BENCHMARK(BM_ImageTilingLines800Dragged)->Unit(benchmark::kMillisecond);

// 8000 x 8000 drawn pixel by pixel and written as PNG.
void BM_ImageTilingPng8000DrawnAndWritten(benchmark::State& state) {
  bench::DrawAndWritePng(state, ImageScene(kPixelsRenderer), 8000,
                         QStringLiteral("velquora-bench-image-8000.png"));
}
BENCHMARK(BM_ImageTilingPng8000DrawnAndWritten)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velquora
