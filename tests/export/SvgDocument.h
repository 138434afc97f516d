// Reading the SVG target's documents back in tests: elements, attributes and path pieces.
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace velquora::test {

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;  // the character data of a <text>
  std::string Attribute(const std::string& key) const {
    const auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
  }
};

// One piece of path data: a straight line or an arc from (x1, y1) to (x2, y2), or a
// square of side `side` at (x1, y1).
struct SvgPiece {
  enum class Kind { kLine, kArc, kSquare };
  Kind kind = Kind::kLine;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double rx = 0, ry = 0;
  bool large = false, sweep = false;
  double side = 0;
};

// The elements in document order (the target writes one element per line, attributes
// in double quotes, no nesting but the root).
inline std::vector<SvgElement> SvgElements(const std::string& document) {
  std::vector<SvgElement> out;
  std::size_t at = 0;
  while ((at = document.find('<', at)) != std::string::npos) {
    if (document.compare(at, 2, "</") == 0 || document.compare(at, 2, "<?") == 0) {
      ++at;
      continue;
    }
    SvgElement e;
    std::size_t i = at + 1;
    while (i < document.size() && document[i] != ' ' && document[i] != '>' && document[i] != '/') {
      e.name += document[i++];
    }
    while (i < document.size() && document[i] != '>') {
      if (document[i] == ' ') {
        ++i;
        continue;
      }
      const std::size_t eq = document.find('=', i);
      const std::size_t open = document.find('"', eq);
      const std::size_t close = document.find('"', open + 1);
      if (eq == std::string::npos || close == std::string::npos) break;
      e.attributes[document.substr(i, eq - i)] = document.substr(open + 1, close - open - 1);
      i = close + 1;
      while (i < document.size() && document[i] == '/') ++i;
    }
    if (e.name == "text") {
      const std::size_t end = document.find("</text>", i);
      e.text = document.substr(i + 1, end - i - 1);
    }
    out.push_back(e);
    at = i;
  }
  return out;
}

// The pieces of a path's data as the target writes them: M x y then L x y or
// A rx ry 0 large sweep x y commands, each from where the one before ended, or
// M x y h s v s h -s z.
inline std::vector<SvgPiece> SvgPieces(const std::string& d) {
  std::vector<SvgPiece> out;
  const char* s = d.c_str();
  auto number = [&s]() {
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    s = end;
    return v;
  };
  double x = 0, y = 0;
  while (*s != '\0') {
    const char command = *s++;
    SvgPiece piece;
    switch (command) {
      case 'M':
        x = number();
        y = number();
        break;
      case 'L':
        piece.x1 = x;
        piece.y1 = y;
        piece.x2 = number();
        piece.y2 = number();
        out.push_back(piece);
        x = piece.x2;
        y = piece.y2;
        break;
      case 'A':
        piece.kind = SvgPiece::Kind::kArc;
        piece.x1 = x;
        piece.y1 = y;
        piece.rx = number();
        piece.ry = number();
        number();  // the ellipse's rotation
        piece.large = number() != 0;
        piece.sweep = number() != 0;
        piece.x2 = number();
        piece.y2 = number();
        out.push_back(piece);
        x = piece.x2;
        y = piece.y2;
        break;
      case 'h':
        piece.kind = SvgPiece::Kind::kSquare;
        piece.x1 = x;
        piece.y1 = y;
        piece.side = number();
        while (*s != '\0' && *s != 'z') ++s;  // the square's other three sides
        out.push_back(piece);
        break;
      default:
        break;  // v, h of a square, z, separators
    }
  }
  return out;
}

// The elements of one name, in document order.
inline std::vector<SvgElement> Named(const std::string& document, const std::string& name) {
  std::vector<SvgElement> out;
  for (const SvgElement& e : SvgElements(document)) {
    if (e.name == name) out.push_back(e);
  }
  return out;
}

// The pieces of every path, in document order.
inline std::vector<SvgPiece> AllPieces(const std::string& document) {
  std::vector<SvgPiece> out;
  for (const SvgElement& e : Named(document, "path")) {
    for (const SvgPiece& piece : SvgPieces(e.Attribute("d"))) out.push_back(piece);
  }
  return out;
}

}  // namespace velquora::test
