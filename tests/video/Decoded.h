// Animation files read back by FFmpeg's own programs: their stream as ffprobe counts it, their
// frames as ffmpeg decodes them to raw RGB.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

namespace velquora::test {

struct ProbedStream {
  int width = 0;
  int height = 0;
  QString frameRate;  // as ffprobe writes it, "24/1"
  int frames = 0;     // counted by decoding
};

inline QByteArray RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return {};
  }
  return process.readAllStandardOutput();
}

inline ProbedStream Probe(const QString& path) {
  const QStringList fields =
      QString::fromLatin1(
          RunTool(QStringLiteral("ffprobe"),
                  {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                   "stream=width,height,r_frame_rate,nb_read_frames", "-of", "csv=p=0", path}))
          .trimmed()
          .split(QLatin1Char(','));
  if (fields.size() != 4) return {};
  return {fields[0].toInt(), fields[1].toInt(), fields[2], fields[3].toInt()};
}

// Every frame decoded to 8-bit RGB, each as a QImage of width x height.
inline std::vector<QImage> DecodeFrames(const QString& path, int width, int height) {
  const QByteArray raw =
      RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt",
                                         "rgb24", "-vsync", "passthrough", "-"});
  const qsizetype frameBytes = 3LL * width * height;
  std::vector<QImage> frames;
  for (qsizetype at = 0; frameBytes > 0 && at + frameBytes <= raw.size(); at += frameBytes) {
    QImage frame(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
      std::copy_n(raw.constData() + at + 3LL * width * y, 3 * width, frame.scanLine(y));
    }
    frames.push_back(frame);
  }
  return frames;
}

// The peak signal-to-noise ratio of b against a over the RGB bytes, in dB; infinite for
// equal pictures.
inline double PeakSignalToNoise(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB888);
  const QImage y = b.convertToFormat(QImage::Format_RGB888);
  double squares = 0.0;
  for (int row = 0; row < x.height(); ++row) {
    for (int i = 0; i < 3 * x.width(); ++i) {
      const double d = double(x.constScanLine(row)[i]) - double(y.constScanLine(row)[i]);
      squares += d * d;
    }
  }
  const double mean = squares / (3.0 * x.width() * x.height());
  return mean == 0.0 ? INFINITY : 10.0 * std::log10(255.0 * 255.0 / mean);
}

}  // namespace velquora::test
