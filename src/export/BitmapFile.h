// Windows bitmap files: uncompressed 24-bit BMP, written whole or not at all.
#pragma once

#include <QString>

class QImage;

namespace velquora {

// Writes the picture as a BITMAPFILEHEADER + BITMAPINFOHEADER file: 24 bits per pixel,
// B, G, R bytes, rows bottom-up and padded to 4 bytes. Any format is converted (an
// alpha channel is dropped). Written by WriteFileSafely (platform/SafeFile.h): whole or
// not at all, a symlink followed, a special file refused, the old file's mode kept. On
// failure returns false and, when error is given, a message naming the file.
bool WriteBitmapFile(const QImage& image, const QString& path, QString* error);

}  // namespace velquora
