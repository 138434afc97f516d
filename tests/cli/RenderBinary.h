// The built velquora-render run as a user runs it: the run, and its pictures read back.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "support/ChildProcess.h"
#include "support/ProgramRun.h"

namespace render_binary {

using Outcome = velquora::test::ProgramOutcome;

// Starts velquora-render with `args` in `process`, set up by the caller, and waits for its end.
inline Outcome StartAndFinish(QProcess& process, const QStringList& args) {
  return velquora::test::StartAndFinish(process, QStringLiteral(VELQUORA_RENDER_PATH), args);
}

// `output` replaces the captured standard output by a file (/dev/full) when given. With a
// file size limit, the program's writes beyond it fail as on a full disk.
inline Outcome RunRender(const QStringList& args, const QString& output = QString(),
                         rlim_t fileSizeLimit = RLIM_INFINITY) {
  QProcess process;
  if (!output.isEmpty()) process.setStandardOutputFile(output);
  if (fileSizeLimit != RLIM_INFINITY) {
    process.setChildProcessModifier(
        [fileSizeLimit] { velquora::test::LimitFileSize(fileSizeLimit); });
  }
  return StartAndFinish(process, args);
}

inline std::uint32_t LittleEndian(const QByteArray& bytes, int at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

inline std::uint32_t BigEndian32(const QByteArray& bytes, int at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Width, height and bits per pixel straight from the file's header, not through Qt.
struct Header {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

inline Header BmpHeader(const QByteArray& bytes) {
  Header h;
  if (bytes.size() < 54 || !bytes.startsWith("BM")) return h;
  h.width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
  h.height = std::abs(static_cast<std::int32_t>(LittleEndian(bytes, 22, 4)));
  h.bitsPerPixel = static_cast<int>(LittleEndian(bytes, 28, 2));
  if (LittleEndian(bytes, 30, 4) != 0) h.bitsPerPixel = -1;  // compressed
  return h;
}

inline Header PngHeader(const QByteArray& bytes) {
  Header h;
  if (bytes.size() < 26 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR") {
    return h;
  }
  h.width = static_cast<int>(BigEndian32(bytes, 16));
  h.height = static_cast<int>(BigEndian32(bytes, 20));
  const int depth = static_cast<unsigned char>(bytes[24]);
  const int colourType = static_cast<unsigned char>(bytes[25]);
  h.bitsPerPixel = colourType == 2 ? 3 * depth : -colourType;  // 2: RGB without alpha
  return h;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

inline Rgb PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {qRed(p), qGreen(p), qBlue(p)};
}

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kLime{0, 255, 0};

// Entries of a folder other than . and ..: a failed write must not leave a temporary.
inline QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace render_binary
