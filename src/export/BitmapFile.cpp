// The BMP writer: headers in little-endian order, bottom-up BGR rows, through the safe file writer.
#include "export/BitmapFile.h"

#include <cstdint>
#include <vector>

#include <QIODevice>
#include <QImage>

#include "platform/SafeFile.h"

namespace velquora {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kBitsPerPixel = 24;
constexpr std::uint32_t kNoCompression = 0;  // BI_RGB
// The file size field in the header has 32 bits.
constexpr std::uint64_t kLargestFile = 0xFFFFFFFFu;

// Bytes are taken out by shifting, low one first, so the result does not depend on the machine's
// byte order.
void Put16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
  // 54 becomes the bytes 36 00 00 00 in hexadecimal.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

// Every refusal about the picture itself comes before WriteFileSafely is called, so such a failure
// leaves the path untouched.
bool WriteBitmapFile(const QImage& image, const QString& path, QString* error) {
  auto fail = [&](const QString& why) {
    if (error != nullptr) *error = FileErrorMessage(path, why);
    return false;
  };
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
    return fail(QStringLiteral("the picture is empty."));
  }
  // The row loop below relies on three bytes per pixel in R, G, B order; an image already in that
  // format is used without conversion.
  const QImage rgb = image.format() == QImage::Format_RGB888
                         ? image
                         : image.convertToFormat(QImage::Format_RGB888);
  if (rgb.isNull()) return fail(QStringLiteral("not enough memory to convert the picture."));

  const std::uint64_t w = static_cast<std::uint64_t>(rgb.width());
  const std::uint64_t h = static_cast<std::uint64_t>(rgb.height());
  // Rounds up to a multiple of 4: a width of 5 needs 15 bytes and takes 16, a width of 4 needs 12
  // and takes 12.
  const std::uint64_t rowBytes = (w * 3 + 3) / 4 * 4;
  const std::uint64_t pixelBytes = rowBytes * h;
  // Summed in 64 bits so that the comparison below sees the true size before anything is narrowed
  // to a 32-bit field.
  const std::uint64_t fileBytes = kFileHeaderSize + kInfoHeaderSize + pixelBytes;
  if (fileBytes > kLargestFile)
    return fail(QStringLiteral("the picture is too large for a bitmap file."));

  std::vector<char> header;
  header.reserve(kFileHeaderSize + kInfoHeaderSize);
  header.push_back('B');
  header.push_back('M');
  Put32(header, static_cast<std::uint32_t>(fileBytes));
  Put32(header, 0);  // two reserved words
  // Offset of the first pixel byte: 14 + 40 = 54, since no colour table follows the headers.
  Put32(header, kFileHeaderSize + kInfoHeaderSize);
  Put32(header, kInfoHeaderSize);
  Put32(header, static_cast<std::uint32_t>(w));
  Put32(header, static_cast<std::uint32_t>(h));  // positive: rows bottom-up
  Put16(header, 1);                              // planes
  Put16(header, kBitsPerPixel);
  Put32(header, kNoCompression);
  Put32(header, static_cast<std::uint32_t>(pixelBytes));
  // Resolution in pixels per metre; zero stands for an unspecified one.
  Put32(header, static_cast<std::uint32_t>(rgb.dotsPerMeterX() > 0 ? rgb.dotsPerMeterX() : 0));
  Put32(header, static_cast<std::uint32_t>(rgb.dotsPerMeterY() > 0 ? rgb.dotsPerMeterY() : 0));
  Put32(header, 0);  // colours used
  Put32(header, 0);  // important colours

  return WriteFileSafely(
      path,
      [&](QIODevice& out) {
        // A short write counts as a failure, here and for the rows.
        if (out.write(header.data(), static_cast<qint64>(header.size())) !=
            static_cast<qint64>(header.size())) {
          return false;
        }
        // One buffer serves all rows. The pixel loop touches only the first 3 * w bytes, so the
        // padding keeps its initial zeros.
        std::vector<char> row(rowBytes, 0);
        // The decrement sits in the test because y is unsigned: it runs from h - 1 down to 0 and
        // stops without needing a negative value.
        for (std::uint64_t y = h; y-- > 0;) {
          const uchar* src = rgb.constScanLine(static_cast<int>(y));
          for (std::uint64_t x = 0; x < w; ++x) {
            // Red and blue change places, as the file wants B, G, R.
            row[3 * x] = static_cast<char>(src[3 * x + 2]);
            row[3 * x + 1] = static_cast<char>(src[3 * x + 1]);
            row[3 * x + 2] = static_cast<char>(src[3 * x]);
          }
          if (out.write(row.data(), static_cast<qint64>(rowBytes)) !=
              static_cast<qint64>(rowBytes)) {
            return false;
          }
        }
        return true;
      },
      error);
}

}  // namespace velquora
