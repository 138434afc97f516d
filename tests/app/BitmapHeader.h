// The header fields of a Windows bitmap file, read back byte by byte.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace velquora {

// Holds the leading fields of a bitmap file, filled by a single read of the whole file; the
// defaults, with no signature and compression -1, remain when it cannot be opened or is too short.
struct BitmapHeader {
  bool signature = false;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int compression = -1;
};

inline BitmapHeader ReadBitmapHeader(const QString& path) {
  QFile file(path);
  BitmapHeader h;
  if (!file.open(QIODevice::ReadOnly)) return h;
  const QByteArray bytes = file.readAll();
  // The file header takes 14 bytes and the info header 40; the reads below end at byte 34, inside
  // them.
  if (bytes.size() < 54) return h;
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  h.signature = bytes[0] == 'B' && bytes[1] == 'M';
  h.width = qFromLittleEndian<qint32>(data + 18);
  // Read as signed, since a bitmap stored top row first has a negative height.
  h.height = qFromLittleEndian<qint32>(data + 22);
  h.bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
  h.compression = static_cast<int>(qFromLittleEndian<quint32>(data + 30));
  return h;
}

}  // namespace velquora
