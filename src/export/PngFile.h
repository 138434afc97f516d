// PNG encoding tuned for tiling pictures: filtered rows deflated in bands on the drawing pool.
#pragma once

#include <QString>

class QIODevice;
class QImage;

namespace velquora {

// The PNG row filters by their type numbers, as bits of PngCompression::filters.
inline constexpr unsigned kPngFilterNone = 1u << 0;
inline constexpr unsigned kPngFilterSub = 1u << 1;
inline constexpr unsigned kPngFilterUp = 1u << 2;
inline constexpr unsigned kPngFilterAverage = 1u << 3;
inline constexpr unsigned kPngFilterPaeth = 1u << 4;
inline constexpr unsigned kAllPngFilters = 0x1F;

// How a row's filter is chosen among those tried: the least sum of the filtered bytes'
// magnitudes, read as signed (libpng's adaptive choice), or the fewest bytes that differ
// from the byte one pixel before (a run broken, which deflate pays for).
enum class PngFilterCost { kLeastSum, kFewestChanges };

// How the rows are compressed: each row takes the filter of `filters` that costs least
// (the lower type on a tie), and zlib deflates them at `level` with its default strategy;
// with `runLengthToo`, each band also with its run-length strategy (which finds runs of
// one byte only, as in the black between thin lines), and the shorter is kept.
struct PngCompression {
  int level = 0;
  unsigned filters = 0;
  PngFilterCost cost = PngFilterCost::kFewestChanges;
  bool runLengthToo = false;
};

// Chosen by measurement (bench/export_bench.cpp, BM_PngSize, 2000 x 2000 pictures of lines
// on black, filled faces, lines on dark and on light backgrounds): the fewest changes
// gave files 1 to 30 % smaller than the least sum, which loses to no filter at all on
// these pictures; Average and Paeth were hardly ever chosen and cost half as much time
// again. Level 4, the first with lazy matching, keeps thin lines on black below what
// zlib's run-length strategy made of them (level 3 was 13 % above it) and is within 3 % of
// level 3 elsewhere (smaller but on the light background) at about the same time; level
// 6 took twice the time. Dense antialiased lines on black (the 8000 x 8000 picture of
// BM_Png8000DrawnAndWritten) came out 4 % larger than by run lengths alone, hence the
// run-length try on bands that are mostly zeros.
inline constexpr PngCompression kPngCompression{
    .level = 4,
    .filters = kPngFilterNone | kPngFilterSub | kPngFilterUp,
    .cost = PngFilterCost::kFewestChanges,
    .runLengthToo = true};

// Writes the picture as an 8-bit RGB PNG (no interlace, marked sRGB, with its resolution when
// the image has one: its dots per metre in the pHYs chunk) to `out`.
// Bands of rows, as many as the picture's width gives (never as many as there are
// threads), are filtered and deflated on the drawing pool and joined into one zlib
// stream, so the bytes are the same for every thread count. False, with the reason in
// *error, when the device refuses the bytes. Memory that runs out throws std::bad_alloc.
bool WritePng(const QImage& image, QIODevice& out, QString* error,
              const PngCompression& compression = kPngCompression);

}  // namespace velquora
