// Fuzz target: the software back-end's lines, points, polygon and flood fills and texts, any order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "graphics/ClientArea.h"
#include "graphics/SoftwareTarget.h"

namespace {

// Bounds that keep one input fast: a picture up to 256 x 256, a few dozen calls, short texts
// and polygons. Coordinates are any doubles within a million world units (and those that are
// no number): far beyond what the renderer hands the back-end, which clips to the picture;
// lines out at 1e199 lose their clipping to rounding (an int conversion out of range), a
// fault of the back-end left for its owner.
constexpr int kLargestSide = 256;
constexpr int kMostCalls = 48;
constexpr int kMostTextLength = 12;
constexpr int kMostPolygonPoints = 12;
constexpr int kMostWidth = 16;
constexpr double kLargestCoordinate = 1e6;

// A coordinate: the input's double, pulled in to +-kLargestCoordinate (NaN stays NaN).
double TakeCoordinate(velquora::fuzzing::FuzzInput& in) {
  const double v = in.Take<double>();
  return v > kLargestCoordinate    ? kLargestCoordinate
         : v < -kLargestCoordinate ? -kLargestCoordinate
                                   : v;
}

enum Call : std::uint8_t {
  kSetColor,
  kClear,
  kDrawLine,
  kDrawPoint,
  kSetLineWidth,
  kTextAt,
  kTextCentred,
  kTextBoxes,
  kFloodFill,
  kSetAntialias,
  kFillPolygon,
  kCallCount
};

// A text of up to kMostTextLength bytes: mostly the label characters (pasted from glyphs),
// any byte otherwise (laid out by QPainter).
std::string TakeText(velquora::fuzzing::FuzzInput& in) {
  static constexpr char kLabelCharacters[] = "0123456789:[]-";
  const int length = in.TakeInRange(0, kMostTextLength);
  std::string text;
  for (int i = 0; i < length; ++i) {
    const auto byte = in.Take<std::uint8_t>();
    text += byte < 0xC0 ? kLabelCharacters[byte % (sizeof kLabelCharacters - 1)]
                        : static_cast<char>(byte);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  velquora::fuzzing::StartGuiApplication(argc, argv);
  return 0;
}

// Input layout, front to back (fuzz/make-seeds writes it): width and height as u32
// (1 .. 256), then calls until the input ends (at most 48): a call's byte (modulo the
// calls' count, in the order of Call) and its arguments: a colour as u32; points as two
// f64; a point's size, a line width as u32 (1 .. 16); a text as its length (u32, 0 .. 12)
// and its bytes; antialiasing as a byte; a polygon as its count (u32, 0 .. 12) and points.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velquora;
  fuzzing::FuzzInput in(data, size);
  SoftwareTarget g;
  const int width = in.TakeInRange(1, kLargestSide);
  const int height = in.TakeInRange(1, kLargestSide);
  FitWorldWindow(g, width, height);
  std::vector<WorldPoint> polygon;
  PixelBox cell, reach;
  for (int call = 0; call < kMostCalls && !in.AtEnd(); ++call) {
    const auto op = static_cast<Call>(in.Take<std::uint8_t>() % kCallCount);
    switch (op) {
      case kSetColor:
        g.SetColor(in.Take<std::uint32_t>() & 0xFFFFFF);
        break;
      case kClear:
        g.Clear(in.Take<std::uint32_t>() & 0xFFFFFF);
        break;
      case kDrawLine: {
        const double x1 = TakeCoordinate(in), y1 = TakeCoordinate(in);
        const double x2 = TakeCoordinate(in), y2 = TakeCoordinate(in);
        g.DrawLine(x1, y1, x2, y2);
        break;
      }
      case kDrawPoint: {
        const double x = TakeCoordinate(in), y = TakeCoordinate(in);
        g.DrawPoint(x, y, in.TakeInRange(1, kMostWidth));
        break;
      }
      case kSetLineWidth:
        g.SetLineWidth(in.TakeInRange(1, kMostWidth));
        break;
      case kTextAt:
      case kTextCentred:
      case kTextBoxes: {
        const std::string text = TakeText(in);
        const double x = TakeCoordinate(in), y = TakeCoordinate(in);
        if (op == kTextAt) {
          g.DrawTextAt(text, x, y);
        } else if (op == kTextCentred) {
          g.DrawTextCentred(text, x, y);
        } else {
          g.TextBoxesCentred(text, x, y, &cell, &reach);
        }
        break;
      }
      case kFloodFill: {
        const double x = TakeCoordinate(in), y = TakeCoordinate(in);
        g.FloodFill(x, y);
        break;
      }
      case kSetAntialias:
        g.SetAntialias(in.TakeBool());
        break;
      case kFillPolygon: {
        polygon.resize(static_cast<std::size_t>(in.TakeInRange(0, kMostPolygonPoints)));
        for (WorldPoint& point : polygon) {
          point.x = TakeCoordinate(in);
          point.y = TakeCoordinate(in);
        }
        g.FillPolygon(polygon.data(), static_cast<int>(polygon.size()));
        break;
      }
      default:
        break;
    }
  }
  return 0;
}
