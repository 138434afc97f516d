// The PNG stream: signature, header, colour space, resolution, the filtered rows deflated in bands,
// the end.
#include "export/PngFile.h"

#include <QIODevice>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <zlib.h>

#include "parallel/WorkerPool.h"

namespace velquora {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Negative: raw deflate, no zlib header or Adler-32 per band; the stream gets them once.
constexpr int kRawWindowBits = -15;
constexpr int kMemoryLevel = 9;
// Compressed bytes per IDAT chunk.
constexpr std::size_t kChunkBytes = 1 << 18;
// Filtered bytes per band, about: enough that starting each band without the one before
// as its dictionary costs little (well under 1 % on tiling pictures), few enough that an
// 8000 x 8000 picture has a few hundred bands for the threads to share. The band's rows
// follow from the width alone.
constexpr std::size_t kBandBytes = 1 << 20;
constexpr int kBytesPerPixel = 3;
constexpr int kFilterTypes = 5;
// The zlib header: deflate with a 32 KB window; its level bits as zlib itself sets them.
constexpr unsigned kWindowByte = 0x78;
constexpr std::size_t kOutputBytes = 1 << 16;
// Filtered bytes fed at a time to the run-length deflate, which gives up as soon as it has
// written more than the usual one.
constexpr std::size_t kRunLengthPiece = 1 << 15;
// The sRGB chunk's rendering intent: perceptual, what a picture drawn for the screen wants.
constexpr unsigned char kPerceptualIntent = 0;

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

// The zlib stream's bytes gathered into IDAT chunks of kChunkBytes, the last one shorter.
class IdatWriter {
 public:
  explicit IdatWriter(ChunkWriter& writer) : writer_(writer) { chunk_.reserve(kChunkBytes); }

  bool Append(const unsigned char* bytes, std::size_t n) {
    while (n > 0) {
      const std::size_t room = kChunkBytes - chunk_.size();
      const std::size_t part = std::min(room, n);
      chunk_.insert(chunk_.end(), bytes, bytes + part);
      bytes += part;
      n -= part;
      if (chunk_.size() == kChunkBytes && !Flush()) return false;
    }
    return true;
  }

  bool Flush() {
    if (chunk_.empty()) return true;
    const bool ok = writer_.Chunk("IDAT", chunk_.data(), chunk_.size());
    chunk_.clear();
    return ok;
  }

 private:
  ChunkWriter& writer_;
  std::vector<unsigned char> chunk_;
};

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

template <int kType>
int Predicted(int a, int b, int c) {
  if constexpr (kType == 1) return a;
  if constexpr (kType == 2) return b;
  if constexpr (kType == 3) return (a + b) / 2;
  if constexpr (kType == 4) return Paeth(a, b, c);
  return 0;
}

// A row filtered by type kType: the type byte, then the row's bytes less their
// predictions from a (the byte one pixel left), b (above) and c (above left), zero beyond
// the picture's edges; `previous` is the row above (zeros for the first). Returns the
// row's cost as `cost` measures it.
template <int kType>
unsigned long FilterRowOf(const std::uint8_t* row, const std::uint8_t* previous, std::size_t n,
                          PngFilterCost cost, unsigned char* out) {
  out[0] = static_cast<unsigned char>(kType);
  unsigned char* to = out + 1;
  for (std::size_t i = 0; i < n; ++i) {
    const bool left = i >= kBytesPerPixel;
    const int a = left ? row[i - kBytesPerPixel] : 0;
    const int c = left ? previous[i - kBytesPerPixel] : 0;
    to[i] = static_cast<unsigned char>(row[i] - Predicted<kType>(a, previous[i], c));
  }
  unsigned long sum = 0;
  if (cost == PngFilterCost::kLeastSum) {
    for (std::size_t i = 0; i < n; ++i) sum += to[i] < 128 ? to[i] : 256u - to[i];
    return sum;
  }
  for (std::size_t i = 0; i < n && i < kBytesPerPixel; ++i) sum += to[i] != 0;
  for (std::size_t i = kBytesPerPixel; i < n; ++i) sum += to[i] != to[i - kBytesPerPixel];
  return sum;
}

unsigned long FilterRow(int type, const std::uint8_t* row, const std::uint8_t* previous,
                        std::size_t n, PngFilterCost cost, unsigned char* out) {
  switch (type) {
    case 1:
      return FilterRowOf<1>(row, previous, n, cost, out);
    case 2:
      return FilterRowOf<2>(row, previous, n, cost, out);
    case 3:
      return FilterRowOf<3>(row, previous, n, cost, out);
    case 4:
      return FilterRowOf<4>(row, previous, n, cost, out);
    default:
      return FilterRowOf<0>(row, previous, n, cost, out);
  }
}

// A raw deflate stream of one strategy, reset for each band. zlib keeps a pointer to the
// z_stream: a deflater never moves.
class BandDeflater {
 public:
  BandDeflater() = default;
  BandDeflater(const BandDeflater&) = delete;
  BandDeflater& operator=(const BandDeflater&) = delete;
  ~BandDeflater() {
    if (started_) deflateEnd(&z_);
  }

  void Begin(int level, int strategy) {
    if (started_) {
      deflateReset(&z_);
      return;
    }
    if (deflateInit2(&z_, level, Z_DEFLATED, kRawWindowBits, kMemoryLevel, strategy) != Z_OK) {
      throw std::bad_alloc();  // zlib's only failure with valid settings
    }
    started_ = true;
  }

  // Feeds n bytes, flushing as `flush` says, the output appended to `out` through the
  // staging buffer `room`. False when zlib fails.
  bool Deflate(const unsigned char* bytes, std::size_t n, int flush,
               std::vector<unsigned char>& room, std::vector<unsigned char>& out) {
    z_.next_in = const_cast<unsigned char*>(bytes);
    z_.avail_in = static_cast<uInt>(n);
    for (;;) {
      z_.next_out = room.data();
      z_.avail_out = static_cast<uInt>(room.size());
      const int status = deflate(&z_, flush);
      if (status == Z_STREAM_ERROR) return false;
      out.insert(out.end(), room.data(), z_.next_out);
      if (status == Z_STREAM_END) return true;
      // Done when the input is taken and zlib had room to spare (a flush is then complete).
      if (z_.avail_in == 0 && z_.avail_out > 0 && flush != Z_FINISH) return true;
    }
  }

 private:
  z_stream z_{};
  bool started_ = false;
};

// One thread's encoder: the band's filtered rows, a row per filter, a deflater of each
// strategy and room for zlib's output.
struct BandScratch {
  std::vector<unsigned char> filtered;
  std::array<std::vector<unsigned char>, kFilterTypes> rows;
  BandDeflater usual;      // zlib's default strategy
  BandDeflater runLength;  // Z_RLE
  std::vector<unsigned char> runLengthOutput;
  std::vector<unsigned char> room;
};

// A band's share of the stream.
struct Band {
  std::vector<unsigned char> deflated;
  uLong adler = 0;           // of its filtered rows
  std::size_t filtered = 0;  // bytes of its filtered rows
  bool failed = false;
};

struct BandPlan {
  int rowsPerBand = 1;
  int bands = 1;

  int First(int band) const { return band * rowsPerBand; }
};

BandPlan PlanBands(int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel + 1;
  const int rows = static_cast<int>(std::clamp<std::size_t>(kBandBytes / rowBytes, 1, height));
  return {rows, (height + rows - 1) / rows};
}

// Rows first .. end - 1 filtered into scratch.filtered, each by the filter of
// `compression` that costs least.
void FilterRows(const QImage& image, int first, int end, const PngCompression& compression,
                BandScratch& scratch) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * kBytesPerPixel;
  for (std::vector<unsigned char>& row : scratch.rows) row.resize(rowBytes + 1);
  const std::vector<std::uint8_t> zeros(first == 0 ? rowBytes : 0, 0);
  const unsigned filters = compression.filters != 0 ? compression.filters : kPngFilterNone;
  scratch.filtered.clear();
  for (int y = first; y < end; ++y) {
    const std::uint8_t* row = image.constScanLine(y);
    const std::uint8_t* previous = y > 0 ? image.constScanLine(y - 1) : zeros.data();
    int best = -1;
    unsigned long bestCost = 0;
    for (int type = 0; type < kFilterTypes; ++type) {
      if ((filters & (1u << type)) == 0) continue;
      const unsigned long cost =
          FilterRow(type, row, previous, rowBytes, compression.cost, scratch.rows[type].data());
      if (best < 0 || cost < bestCost) {
        best = type;
        bestCost = cost;
      }
    }
    const std::vector<unsigned char>& chosen = scratch.rows[static_cast<std::size_t>(best)];
    scratch.filtered.insert(scratch.filtered.end(), chosen.begin(), chosen.end());
  }
}

// Filters and deflates the rows of band `index`; the last band ends the deflate stream.
// Where asked, a band of at least half zeros is deflated by run lengths too, given up
// once it is longer than the usual deflate's, and the shorter kept. False when zlib fails.
bool EncodeBand(const QImage& image, const BandPlan& plan, int index,
                const PngCompression& compression, BandScratch& scratch, Band& band) {
  const int first = plan.First(index);
  const int end = std::min(first + plan.rowsPerBand, image.height());
  const int flush = end == image.height() ? Z_FINISH : Z_SYNC_FLUSH;
  FilterRows(image, first, end, compression, scratch);
  const std::vector<unsigned char>& filtered = scratch.filtered;
  band.filtered = filtered.size();
  band.adler = adler32(adler32(0L, Z_NULL, 0), filtered.data(), static_cast<uInt>(filtered.size()));
  scratch.room.resize(kOutputBytes);
  scratch.usual.Begin(compression.level, Z_DEFAULT_STRATEGY);
  if (!scratch.usual.Deflate(filtered.data(), filtered.size(), flush, scratch.room,
                             band.deflated)) {
    return false;
  }
  // Runs of one byte are runs of zeros in practice (black, or a row the filter took away):
  // without many zeros there is no point in trying.
  const auto zeros = std::count(filtered.begin(), filtered.end(), 0);
  if (!compression.runLengthToo || static_cast<std::size_t>(zeros) < filtered.size() / 2) {
    return true;
  }
  scratch.runLength.Begin(compression.level, Z_RLE);
  std::vector<unsigned char>& other = scratch.runLengthOutput;
  other.clear();
  for (std::size_t at = 0; at < filtered.size(); at += kRunLengthPiece) {
    if (other.size() >= band.deflated.size()) return true;  // the usual one is shorter
    const std::size_t n = std::min(kRunLengthPiece, filtered.size() - at);
    const int pieceFlush = at + n < filtered.size() ? Z_NO_FLUSH : flush;
    if (!scratch.runLength.Deflate(filtered.data() + at, n, pieceFlush, scratch.room, other)) {
      return false;
    }
  }
  if (other.size() < band.deflated.size()) band.deflated.swap(other);
  return true;
}

// The two bytes that open the zlib stream, for the level the bands were deflated at.
std::array<unsigned char, 2> ZlibHeader(int level) {
  const unsigned levelBits = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  unsigned flags = levelBits << 6;
  flags += 31 - (kWindowByte * 256 + flags) % 31;
  return {static_cast<unsigned char>(kWindowByte), static_cast<unsigned char>(flags)};
}

enum class RowsWritten { kWritten, kRefused, kEncoderFailed };

// The zlib stream of the picture's filtered rows, band by band on the drawing pool, written
// in order to `idat` on the calling thread.
RowsWritten WriteRows(const QImage& image, const PngCompression& compression, IdatWriter& idat) {
  const BandPlan plan = PlanBands(image.width(), image.height());
  const std::array<unsigned char, 2> header = ZlibHeader(compression.level);
  if (!idat.Append(header.data(), header.size())) return RowsWritten::kRefused;
  std::vector<Band> bands(static_cast<std::size_t>(plan.bands));
  // The pool only where there is more than one band: a small picture starts no threads.
  WorkerPool* pool = plan.bands > 1 ? &DrawingPool() : nullptr;
  std::vector<BandScratch> scratch(static_cast<std::size_t>(pool ? pool->Threads() : 1));
  // Below, written by the consumer, on the calling thread only.
  RowsWritten result = RowsWritten::kWritten;
  uLong adler = adler32(0L, Z_NULL, 0);
  const WorkerPool::Task work = [&](int b, int thread) {
    Band& band = bands[static_cast<std::size_t>(b)];
    band.failed =
        !EncodeBand(image, plan, b, compression, scratch[static_cast<std::size_t>(thread)], band);
  };
  const WorkerPool::Consumer consume = [&](int b) {
    Band& band = bands[static_cast<std::size_t>(b)];
    if (result == RowsWritten::kWritten && band.failed) result = RowsWritten::kEncoderFailed;
    if (result != RowsWritten::kWritten) return;
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filtered));
    if (!idat.Append(band.deflated.data(), band.deflated.size())) result = RowsWritten::kRefused;
    band.deflated = {};
  };
  if (pool != nullptr) {
    pool->RunOrdered(plan.bands, work, consume);
  } else {
    work(0, 0);
    consume(0);
  }
  if (result != RowsWritten::kWritten) return result;
  std::vector<unsigned char> trailer;
  PutBigEndian(trailer, static_cast<std::uint32_t>(adler));
  const bool ended = idat.Append(trailer.data(), trailer.size()) && idat.Flush();
  return ended ? RowsWritten::kWritten : RowsWritten::kRefused;
}

}  // namespace

bool WritePng(const QImage& picture, QIODevice& out, QString* error,
              const PngCompression& compression) {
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
  header.insert(header.end(),
                {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
  if (!writer.Chunk("IHDR", header.data(), header.size())) return deviceError();
  // The colours are sRGB, as the screen showed them: a reader that manages colour then
  // shows them unchanged rather than guessing.
  if (!writer.Chunk("sRGB", &kPerceptualIntent, 1)) return deviceError();
  std::vector<unsigned char> physical;
  PutBigEndian(physical, static_cast<std::uint32_t>(std::max(image.dotsPerMeterX(), 0)));
  PutBigEndian(physical, static_cast<std::uint32_t>(std::max(image.dotsPerMeterY(), 0)));
  physical.push_back(1);  // the unit is the metre
  if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0 &&
      !writer.Chunk("pHYs", physical.data(), physical.size())) {
    return deviceError();
  }

  IdatWriter idat(writer);
  switch (WriteRows(image, compression, idat)) {
    case RowsWritten::kWritten:
      break;
    case RowsWritten::kRefused:
      return deviceError();
    case RowsWritten::kEncoderFailed:
      return fail(QStringLiteral("the PNG encoder failed"));
  }
  if (!writer.Chunk("IEND", nullptr, 0)) return deviceError();
  return true;
}

}  // namespace velquora
