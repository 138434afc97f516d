// The text of an SVG document: its frame, numbers in thousandths, colours and elements.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"

namespace velquora::svg {

// Coordinates are written in thousandths of a pixel.
inline constexpr double kUnitsPerPixel = 1000.0;

// False when a coordinate (in pixels) is too large to be written, or not a number.
bool Writable(double v);
// A coordinate in thousandths of a pixel, rounded to the nearest.
std::int64_t Units(double v);

void AppendInteger(std::string& out, std::int64_t v);
// Thousandths as a decimal number, without trailing zeros.
void AppendUnits(std::string& out, std::int64_t u);
// A coordinate rounded to thousandths, as AppendUnits writes them.
void AppendNumber(std::string& out, double v);
// "#rrggbb".
std::string Hex(Color c);
// The text with the characters markup gives a meaning to written as entities.
std::string Escaped(const std::string& text);

// The XML declaration, the <svg> element of width x height pixels (viewBox in pixels,
// y down) and the background; DocumentEnd closes the <svg> element.
void AppendDocumentStart(std::string& out, int width, int height, Color background);

// The <svg> element's own size when it is not the pixels': its width and height in `unit`
// ("mm", "in"), the picture in the same viewBox of pixels; and a width every stroked line
// takes instead of its own, in pixels (a style sheet in the header, which outweighs the
// elements' stroke-width attributes), none for their own.
struct DocumentSize {
  std::string unit;  // empty: the pixels' size, as ever
  double width = 0.0;
  double height = 0.0;
  std::optional<double> strokeWidth;
};
// The thinnest stroke a document says, a thousandth of a pixel (the writer's numbers' step):
// what the hairline is written as.
inline constexpr double kHairlineStroke = 1.0 / kUnitsPerPixel;
void AppendDocumentStart(std::string& out, int width, int height, Color background,
                         const DocumentSize& size);
void AppendDocumentEnd(std::string& out);

// A whole circle (or an ellipse, when the two radii differ in thousandths) stroked in
// `pen`, the radii in pixels.
std::string CircleMarkup(Color pen, int lineWidth, double cx, double cy, double rx, double ry);

// A label: its cell of extent width x height (none when empty) at (left, top), opaque
// in the brush colour, and the text in the pen colour on the baseline `ascent` below.
struct LabelMarkup {
  std::string text;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int ascent = 0;
  Color pen = 0;
  Color brush = 0;
};
std::string TextMarkup(const LabelMarkup& label);

// The text around the path data of chunks that share a style: one path element, or a group
// with that style around one path element per chunk. Each chunk's data goes between
// chunkOpen and chunkClose.
struct PathsFrame {
  std::string open;
  std::string chunkOpen;
  std::string chunkClose;
  std::string close;
};
PathsFrame FrameOfPaths(const std::string& style, std::size_t chunks);
std::string StrokeStyle(Color color, int lineWidth);
std::string FillStyle(Color color);
// A faces path up to its data, which "\"/>\n" closes: filled and stroked in its colour, to
// lie below the faces and cover the seams between them.
std::string FacesPathOpen(Color color);
// The same filled without a stroke, meeting its neighbours edge to edge.
std::string FacesFillOpen(Color color);

// Inkscape's namespace, of the layers' attributes.
inline constexpr std::string_view kInkscapeNamespace =
    "http://www.inkscape.org/namespaces/inkscape";
// A group that an editor shows as a layer of its own, up to its contents ("</g>\n" closes
// it): `id` unique in the document, `label` the layer's name.
std::string LayerOpen(std::string_view id, std::string_view label);

// A closed outline filled in `color` (a flood fill), without a stroke.
std::string FilledPath(Color color, const std::string& d);

}  // namespace velquora::svg
