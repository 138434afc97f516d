// The text of an SVG document: numbers in thousandths, colours, escaped text, elements.
#include "export/SvgWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "graphics/LabelFont.h"
#include "graphics/QtColor.h"

namespace velquora::svg {

namespace {

// Beyond this (in pixels) a coordinate is not written: far outside any picture, and
// its thousandths still fit a 64-bit integer.
constexpr double kLargestCoordinate = 1e15;

}  // namespace

bool Writable(double v) {
  return std::fabs(v) < kLargestCoordinate;  // false for NaN too
}

// Halves round away from zero: 0.0625 gives 62.5 and so 63, -0.0625 gives -63. Writable has to
// hold first, since llround has no defined result for NaN or a value beyond 64 bits.
std::int64_t Units(double v) {
  return std::llround(v * kUnitsPerPixel);
}

// The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out of
// room. to_chars writes no terminator, hence the append by range.
void AppendInteger(std::string& out, std::int64_t v) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, result.ptr);
}

// The sign is written first and the rest works on the magnitude: -50 / 1000 is 0, which would lose
// the minus. So -1050 gives "-", "1", then the digits 050 cut to 05: "-1.05".
void AppendUnits(std::string& out, std::int64_t u) {
  if (u < 0) {
    out += '-';
    u = -u;
  }
  AppendInteger(out, u / 1000);
  int fraction = static_cast<int>(u % 1000);
  if (fraction == 0) return;
  char digits[4] = {static_cast<char>('0' + fraction / 100),
                    static_cast<char>('0' + fraction / 10 % 10),
                    static_cast<char>('0' + fraction % 10), 0};
  // Stops at the latest on the first digit, because a zero fraction has already returned.
  int n = 3;
  while (digits[n - 1] == '0') --n;
  out += '.';
  out.append(digits, static_cast<std::size_t>(n));
}

// Rounding comes before the sign is looked at, so -0.0004 is written "0" and not "-0".
void AppendNumber(std::string& out, double v) {
  AppendUnits(out, Units(v));
}

std::string Hex(Color c) {
  return HexOf(c).toStdString();
}

// One pass over the input, so the ampersands of the entities it adds are not escaped again. UTF-8
// sequences pass unchanged, as their bytes never equal these ASCII characters. Apostrophes stay,
// so attributes holding the result need double quotes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

void AppendDocumentStart(std::string& out, int width, int height, Color background) {
  AppendDocumentStart(out, width, height, background, {});
}

void AppendDocumentStart(std::string& out, int width, int height, Color background,
                         const DocumentSize& size) {
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  // Only the outer size changes with a unit; the viewBox below stays in pixels, so the reader
  // scales the picture. 800 x 600 pixels at 200 x 150 mm keep "0 0 800 600".
  if (size.unit.empty()) {
    AppendInteger(out, width);
    out += "\" height=\"";
    AppendInteger(out, height);
  } else {
    AppendNumber(out, size.width);
    out += size.unit + "\" height=\"";
    AppendNumber(out, size.height);
    out += size.unit;
  }
  out += "\" viewBox=\"0 0 ";
  AppendInteger(out, width);
  out += ' ';
  AppendInteger(out, height);
  out += "\">\n<rect width=\"";
  AppendInteger(out, width);
  out += "\" height=\"";
  AppendInteger(out, height);
  out += "\" fill=\"" + Hex(background) + "\"/>\n";
  if (size.strokeWidth) {
    // The lines are the paths with round caps (a group of them carries the caps for its
    // paths) and the circles; faces' seams keep their own width.
    out += "<style>[stroke-linecap],circle,ellipse{stroke-width:";
    // A width of 0 would paint no line at all, so it is raised to 0.001, the smallest number that
    // does not round to 0.
    AppendNumber(out, std::max(*size.strokeWidth, kHairlineStroke));
    out += "px}</style>\n";
  }
}

void AppendDocumentEnd(std::string& out) {
  out += "</svg>\n";
}

std::string CircleMarkup(Color pen, int lineWidth, double cx, double cy, double rx, double ry) {
  // Compared as they will be written: 10.0001 and 10.0004 both become 10 and make a circle. The
  // attributes below repeat the same test, since a circle takes r and an ellipse rx and ry.
  std::string m = Units(rx) == Units(ry) ? "<circle" : "<ellipse";
  m += " fill=\"none\" stroke=\"" + Hex(pen) + "\" stroke-width=\"";
  AppendInteger(m, lineWidth);
  m += "\" cx=\"";
  AppendNumber(m, cx);
  m += "\" cy=\"";
  AppendNumber(m, cy);
  if (Units(rx) == Units(ry)) {
    m += "\" r=\"";
    AppendNumber(m, rx);
  } else {
    m += "\" rx=\"";
    AppendNumber(m, rx);
    m += "\" ry=\"";
    AppendNumber(m, ry);
  }
  m += "\"/>";
  return m;
}

std::string TextMarkup(const LabelMarkup& label) {
  std::string m;
  // The cell comes before the text because later elements paint over earlier ones.
  if (label.width > 0 && label.height > 0) {
    m += "<rect fill=\"" + Hex(label.brush) + "\" x=\"";
    AppendInteger(m, label.left);
    m += "\" y=\"";
    AppendInteger(m, label.top);
    m += "\" width=\"";
    AppendInteger(m, label.width);
    m += "\" height=\"";
    AppendInteger(m, label.height);
    m += "\"/>";
  }
  // In points: a point is 96/72 pixels in SVG's units, and Qt's own SVG reader takes
  // every font size as points whatever its unit.
  m += "<text fill=\"" + Hex(label.pen) + "\" font-family=\"DejaVu Sans\" font-size=\"";
  AppendInteger(m, kLabelPointSize);
  m += "pt\" x=\"";
  AppendInteger(m, label.left);
  m += "\" y=\"";
  // SVG places text by its baseline, not its top: top 20 with ascent 12 gives y 32.
  AppendInteger(m, label.top + label.ascent);
  m += "\">" + Escaped(label.text) + "</text>";
  return m;
}

std::string FilledPath(Color color, const std::string& d) {
  return "<path fill=\"" + Hex(color) + "\" d=\"" + d + "\"/>";
}

// With one chunk the path carries the style itself and the group parts are empty. With three, the
// group carries it once and the three paths inherit it.
PathsFrame FrameOfPaths(const std::string& style, std::size_t chunks) {
  if (chunks == 1) return {"", "<path " + style + " d=\"", "\"/>\n", ""};
  return {"<g " + style + ">\n", "<path d=\"", "\"/>\n", "</g>\n"};
}

// The header's style sheet finds lines by their stroke-linecap attribute. Without it here, a
// document-wide stroke width would no longer reach them.
std::string StrokeStyle(Color color, int lineWidth) {
  std::string style = "fill=\"none\" stroke=\"" + Hex(color) + "\" stroke-width=\"";
  AppendInteger(style, lineWidth);
  style += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  return style;
}

std::string FillStyle(Color color) {
  return "fill=\"" + Hex(color) + "\"";
}

// Leaves out stroke-linecap on purpose of the style sheet's selector, which would otherwise
// replace the width of 1.
std::string FacesPathOpen(Color color) {
  return "<path fill=\"" + Hex(color) + "\" stroke=\"" + Hex(color) +
         "\" stroke-width=\"1\" stroke-linejoin=\"round\" d=\"";
}

std::string FacesFillOpen(Color color) {
  return "<path fill=\"" + Hex(color) + "\" d=\"";
}

std::string LayerOpen(std::string_view id, std::string_view label) {
  // The namespace is declared on the group itself: the document's frame stays as it is.
  return "<g xmlns:inkscape=\"" + std::string(kInkscapeNamespace) + "\" id=\"" +
         Escaped(std::string(id)) + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
         Escaped(std::string(label)) + "\">\n";
}

}  // namespace velquora::svg
