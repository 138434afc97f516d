// A scene drawn into a picture and written as a PNG file, one file an iteration, for the
// benchmarks of large pictures.
#pragma once

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include "export/PictureFile.h"
#include "export/PictureRender.h"

namespace velquora::bench {

// Draws `scene` at side x side (asking `progress`, if any, as the export dialog does) and
// writes it to `name` in the temporary folder; the file's size goes into the counters.
inline void DrawAndWritePng(benchmark::State& state, const Scene& scene, int side,
                            const QString& name, const RenderProgress* progress = nullptr) {
  const QString path = QDir::temp().filePath(name);
  qint64 bytes = 0;
  for (auto _ : state) {
    const QImage image = RenderPicture(scene, side, side, progress);
    QString error;
    if (!WriteImagePicture(image, path, PictureFormat::kPng, &error)) {
      state.SkipWithError(error.toStdString().c_str());
      break;
    }
    bytes = QFileInfo(path).size();
  }
  QFile::remove(path);
  state.counters["megabytes"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace velquora::bench
