// Pixel coordinates: truncation toward zero, and the range in which doubles become ints safely.
#pragma once

namespace velquora {

// 2^24 pixels: far outside any picture, exact in a double, and small enough that
// products of two coordinate differences stay well inside 64-bit integers.
inline constexpr double kCoordinateLimit = 16777216.0;

// Truncates v toward zero into a pixel index of [0, limit); false when that index is
// outside the picture or v is not a number. -0.7 gives column 0, as truncation does.
inline bool PixelIndex(double v, int limit, int* out) {
  if (!(v > -1.0 && v < static_cast<double>(limit))) return false;
  *out = static_cast<int>(v);
  return true;
}

// Truncates v toward zero when |v| <= kCoordinateLimit; false otherwise, NaN included.
inline bool TruncateCoordinate(double v, int* out) {
  if (!(v >= -kCoordinateLimit && v <= kCoordinateLimit)) return false;
  *out = static_cast<int>(v);
  return true;
}

inline bool InCoordinateSquare(double x1, double y1, double x2, double y2) {
  // Written so that NaN fails every comparison.
  return x1 >= -kCoordinateLimit && x1 <= kCoordinateLimit && y1 >= -kCoordinateLimit &&
         y1 <= kCoordinateLimit && x2 >= -kCoordinateLimit && x2 <= kCoordinateLimit &&
         y2 >= -kCoordinateLimit && y2 <= kCoordinateLimit;
}

// Cuts the segment to the square |x|, |y| <= kCoordinateLimit, keeping its line; the
// ends inside the square stay exactly as they are. False when an end is not finite
// or no part of the segment lies in the square.
bool ClipToCoordinateLimit(double* x1, double* y1, double* x2, double* y2);

}  // namespace velquora
