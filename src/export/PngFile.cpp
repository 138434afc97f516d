// The PNG stream: signature, header, resolution, the deflated rows in chunks, the end.
#include "export/PngFile.h"

#include <QIODevice>
#include <QImage>
#include <cstdint>
#include <cstring>
#include <vector>

#include <zlib.h>

namespace velquora {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kLevel = 1;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 9;
// Compressed bytes per IDAT chunk.
constexpr std::size_t kChunkBytes = 1 << 18;
constexpr std::uint8_t kNoFilter = 0;

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
  out.push_back(static_cast<unsigned char>(v >> 24));
  out.push_back(static_cast<unsigned char>(v >> 16));
  out.push_back(static_cast<unsigned char>(v >> 8));
  out.push_back(static_cast<unsigned char>(v));
}

class ChunkWriter {
 public:
  explicit ChunkWriter(QIODevice& out) : out_(out) {}

  bool Write(const void* bytes, qint64 n) {
    ok_ = ok_ && out_.write(static_cast<const char*>(bytes), n) == n;
    return ok_;
  }

  // Length, type, data, and the CRC of type and data.
  bool Chunk(const char type[4], const unsigned char* data, std::size_t n) {
    std::vector<unsigned char> head;
    PutBigEndian(head, static_cast<std::uint32_t>(n));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (n > 0) crc = crc32(crc, data, static_cast<uInt>(n));
    std::vector<unsigned char> tail;
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    return Write(head.data(), static_cast<qint64>(head.size())) &&
           (n == 0 || Write(data, static_cast<qint64>(n))) &&
           Write(tail.data(), static_cast<qint64>(tail.size()));
  }

 private:
  QIODevice& out_;
  bool ok_ = true;
};

}  // namespace

bool WritePng(const QImage& picture, QIODevice& out, QString* error) {
  const auto fail = [&](const QString& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (picture.isNull()) return fail(QStringLiteral("there is no picture"));
  const QImage image = picture.format() == QImage::Format_RGB888
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB888);
  if (image.isNull()) return fail(QStringLiteral("not enough memory to convert the picture."));
  const int width = image.width();
  const int height = image.height();
  const auto deviceError = [&] {
    return fail(out.errorString().isEmpty() ? QStringLiteral("the bytes were not written")
                                            : out.errorString());
  };

  ChunkWriter writer(out);
  if (!writer.Write(kSignature, sizeof kSignature)) return deviceError();
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filters, no interlace
  if (!writer.Chunk("IHDR", header.data(), header.size())) return deviceError();
  std::vector<unsigned char> physical;
  PutBigEndian(physical, static_cast<std::uint32_t>(std::max(image.dotsPerMeterX(), 0)));
  PutBigEndian(physical, static_cast<std::uint32_t>(std::max(image.dotsPerMeterY(), 0)));
  physical.push_back(1);  // the unit is the metre
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0 &&
      !writer.Chunk("pHYs", physical.data(), physical.size())) {
    return deviceError();
  }

  z_stream z{};
  if (deflateInit2(&z, kLevel, Z_DEFLATED, kWindowBits, kMemoryLevel, Z_RLE) != Z_OK) {
    return fail(QStringLiteral("the PNG encoder could not start"));
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  std::vector<unsigned char> row(rowBytes + 1);
  std::vector<unsigned char> chunk(kChunkBytes);
  z.next_out = chunk.data();
  z.avail_out = static_cast<uInt>(chunk.size());
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    row[0] = kNoFilter;
    std::memcpy(row.data() + 1, image.constScanLine(y), rowBytes);
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
      status = deflate(&z, flush);
      if (status == Z_STREAM_ERROR) {
        ok = false;
        break;
      }
      if (z.avail_out == 0 || status == Z_STREAM_END) {
        ok = writer.Chunk("IDAT", chunk.data(), chunk.size() - z.avail_out);
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
      }
    } while (ok && (z.avail_in > 0 || (flush == Z_FINISH && status != Z_STREAM_END)));
  }
  deflateEnd(&z);
  if (!ok) return deviceError();
  if (!writer.Chunk("IEND", nullptr, 0)) return deviceError();
  return true;
}

}  // namespace velquora
