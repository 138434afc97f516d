// PDF files read by other programs: Poppler's pdfinfo, pdffonts and pdftoppm, and Python's zlib.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>

namespace velquora::test {

// What the program printed on standard output; empty when it could not run or failed.
inline QByteArray ToolOutput(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(QStandardPaths::findExecutable(program), arguments);
  if (!process.waitForFinished(-1) || process.exitCode() != 0) return {};
  return process.readAllStandardOutput();
}

// The first page's size in points as pdfinfo reads it, "W x H".
inline QString PdfPageSize(const QString& path) {
  const QString info = QString::fromUtf8(ToolOutput(QStringLiteral("pdfinfo"), {path}));
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
  return m.hasMatch() ? m.captured(1) + " x " + m.captured(2) : QString();
}

// pdffonts' table of the fonts, one line each after its two header lines.
inline QStringList PdfFonts(const QString& path) {
  QStringList lines = QString::fromUtf8(ToolOutput(QStringLiteral("pdffonts"), {path})).split('\n');
  lines = lines.mid(2);
  lines.removeAll(QString());
  return lines;
}

// The first page drawn by pdftoppm at `dpi`, antialiasing off so that a lit pixel is one
// the drawing covers.
inline QImage PdfRaster(const QString& path, int dpi) {
  QTemporaryDir dir;
  const QString stem = dir.filePath(QStringLiteral("page"));
  ToolOutput(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
              QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
              QStringLiteral("-aaVector"), QStringLiteral("no"), path, stem});
  return QImage(stem + ".png").convertToFormat(QImage::Format_RGB888);
}

// Every content stream of the file, inflated by Python's zlib, one after the other.
inline QByteArray PdfContent(const QString& path) {
  return ToolOutput(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import re, sys, zlib
data = open(sys.argv[1], 'rb').read()
for m in re.finditer(rb'/FlateDecode.*?>>\s*stream\r?\n', data, re.S):
    try:
        sys.stdout.buffer.write(zlib.decompressobj().decompress(data[m.end():]) + b'\n')
    except zlib.error:
        pass
)"),
                                                path});
}

// How many times the operator stands alone as a word of the content ("c", "l", "w").
inline int OperatorCount(const QByteArray& content, const QByteArray& op) {
  return static_cast<int>(QString::fromLatin1(content).count(
      QRegularExpression(QStringLiteral("(?<=\\s)%1(?=\\s)")
                             .arg(QRegularExpression::escape(QString::fromLatin1(op))))));
}

// The lit pixels (not the background) of `a` that have no lit pixel of `b` within `reach`
// pixels (sideways, up or down, or diagonally).
inline int UnmatchedLitPixels(const QImage& a, const QImage& b, QRgb background, int reach) {
  const auto lit = [background](const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           (image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
  };
  int unmatched = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (!lit(a, x, y)) continue;
      bool found = false;
      for (int dy = -reach; dy <= reach && !found; ++dy) {
        for (int dx = -reach; dx <= reach && !found; ++dx) found = lit(b, x + dx, y + dy);
      }
      if (!found) ++unmatched;
    }
  }
  return unmatched;
}

}  // namespace velquora::test
