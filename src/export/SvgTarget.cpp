// The SVG target: passes of paths, whole arcs, squares and texts, and their document.
#include "export/SvgTarget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/SvgArcPieces.h"
#include "export/SvgWriter.h"
#include "geometry/Complex.h"
#include "graphics/LabelText.h"
#include "graphics/PixelCoordinates.h"

namespace velquora {

using svg::AnglesOf;
using svg::AppendInteger;
using svg::AppendNumber;
using svg::AppendUnits;
using svg::ArcAngles;
using svg::Units;
using svg::Writable;

namespace {

constexpr double kPi = std::numbers::pi;
// Pieces of an outline meet where their ends are this close (world units).
constexpr double kOutlineJoin = 1e-9;
// Path data of filled regions is cut into paths of about this many bytes: Qt's SVG reader
// refuses path data of around half a megabyte and more ("path truncated").
constexpr std::size_t kFacePathBytes = 100000;
// Points per piece of the outline when testing whether the fill point lies inside.
constexpr int kOutlineSamples = 16;
// A run of markup is kept in chunks of about this many bytes.
constexpr std::size_t kMarkupBytes = 1 << 16;

// The point at angle `along` from the start, in the arc's sense.
Point ArcAt(const WholeArc& arc, const ArcAngles& angles, double along) {
  const double t = angles.start + (arc.counterClockwise ? along : -along);
  return {arc.cx + arc.radius * std::cos(t), arc.cy + arc.radius * std::sin(t)};
}

bool Near(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) <= kOutlineJoin && std::fabs(y1 - y2) <= kOutlineJoin;
}

// True when the pieces, in the order drawn, each start where the previous one ended
// and the last ends where the first started.
bool ClosedChain(const std::vector<WholeArc>& pieces) {
  if (pieces.empty()) return false;
  if (pieces.size() == 1) return pieces[0].fullCircle;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const WholeArc& a = pieces[i];
    const WholeArc& b = pieces[(i + 1) % pieces.size()];
    if (a.fullCircle || !Near(a.x2, a.y2, b.x1, b.y1)) return false;
  }
  return true;
}

// Crossing-number test against the outline, its arcs followed closely by samples.
bool InsideOutline(const std::vector<WholeArc>& pieces, double x, double y) {
  std::vector<Point> ring;
  for (const WholeArc& piece : pieces) {
    if (piece.straight) {
      ring.push_back({piece.x1, piece.y1});
      continue;
    }
    const ArcAngles angles = AnglesOf(piece);
    for (int i = 0; i < kOutlineSamples; ++i) {
      ring.push_back(ArcAt(piece, angles, angles.sweep * i / kOutlineSamples));
    }
  }
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Point a = ring[i];
    const Point b = ring[j];
    if ((a.im > y) != (b.im > y) && x < (b.re - a.re) * (y - a.im) / (b.im - a.im) + a.re) {
      inside = !inside;
    }
  }
  return inside;
}

}  // namespace

std::size_t SvgTarget::PieceKeyHash::operator()(const PieceKey& k) const {
  std::uint64_t h = static_cast<std::uint64_t>(k.item) * 0x9E3779B97F4A7C15ull;
  for (const std::int64_t v : {k.a, k.b, k.c, k.d, static_cast<std::int64_t>(k.tag)}) {
    h ^= static_cast<std::uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  }
  return static_cast<std::size_t>(h);
}

SvgTarget::SvgTarget() : SvgTarget(svg::kHeldBytes) {}

SvgTarget::SvgTarget(std::int64_t heldBytes) : spool_(heldBytes) {
  width = 100;
  height = 100;
  SetWorldWindow(-1.0, 1.0, -1.0, 1.0);
  background_ = MakeColor(255, 255, 255);
  brush_ = background_;
}

TargetCapabilities SvgTarget::Capabilities() const {
  return {.drawsText = true, .wholeArcs = true};
}

void SvgTarget::EndFrame() {
  FinishDeferred();
  FinishLastPass();
}

void SvgTarget::BeginPass() {
  if (!passes_.empty()) Defer(passes_.size() - 1);
  passOpen_ = false;
}

void SvgTarget::EndPass() {
  passOpen_ = false;
}

void SvgTarget::NamePass(std::string_view id, std::string_view label) {
  Pass& pass = Opened();
  // A figure drawn again gets a layer of its own, numbered.
  std::string unique(id);
  for (int n = 2;; ++n) {
    const bool taken = std::any_of(passes_.begin(), passes_.end() - 1,
                                   [&unique](const Pass& p) { return p.layerId == unique; });
    if (!taken) break;
    unique = std::string(id) + "-" + std::to_string(n);
  }
  pass.layerId = unique;
  pass.layerLabel = label;
}

void SvgTarget::SetColor(Color color) {
  pen_ = color;
  red = RedOf(color);
  green = GreenOf(color);
  blue = BlueOf(color);
}

Color SvgTarget::GetColor() {
  return pen_;
}

void SvgTarget::Clear(Color background) {
  background_ = background;
  brush_ = background;
  passes_.clear();
  written_.clear();
  spool_.Clear();
  passOpen_ = false;
  unfinished_.reset();
}

void SvgTarget::SetLineWidth(int pixels) {
  lineWidth_ = std::max(pixels, 1);
}

SvgTarget::Pass& SvgTarget::Opened() {
  if (!passOpen_) {
    if (!passes_.empty()) Defer(passes_.size() - 1);
    passes_.emplace_back();
    passOpen_ = true;
  }
  return passes_.back();
}

SvgTarget::Pass& SvgTarget::Current() {
  Pass& pass = Opened();
  FinishDeferred();
  return pass;
}

void SvgTarget::Defer(std::size_t pass) {
  if (unfinished_ && *unfinished_ != pass) FinishDeferred();
  unfinished_ = pass;
}

void SvgTarget::FinishDeferred() {
  if (!unfinished_) return;
  const std::size_t pass = *unfinished_;
  unfinished_.reset();
  FinishStrokes(passes_[pass]);
}

SvgTarget::Item& SvgTarget::PathFor(Item::Kind kind) {
  Pass& pass = Current();
  // A pass has few paths but may have a great many texts between them: the paths are
  // looked up in their own list, the last one used first.
  for (auto it = pass.paths.rbegin(); it != pass.paths.rend(); ++it) {
    Item& path = pass.items[*it];
    if (path.kind == kind && path.color == pen_ && path.lineWidth == lineWidth_) return path;
  }
  Item item;
  item.kind = kind;
  item.color = pen_;
  item.lineWidth = lineWidth_;
  item.id = nextId_++;
  pass.paths.push_back(pass.items.size());
  pass.items.push_back(std::move(item));
  return pass.items.back();
}

void SvgTarget::NextChunk(Chunks& chunks) {
  if (chunks.started) chunks.finished.push_back(spool_.Keep(std::move(chunks.current)));
  chunks.current.clear();
  chunks.started = true;
}

std::string& SvgTarget::DataFor(Item& item) {
  if (!item.chunks.started || item.piecesInLast == kPiecesPerPath ||
      item.chunks.current.size() >= kLinePathBytes) {
    NextChunk(item.chunks);
    item.piecesInLast = 0;
  }
  ++item.piecesInLast;
  return item.chunks.current;
}

void SvgTarget::AddMarkup(std::string markup) {
  Pass& pass = Current();
  // Markup that follows markup joins its run: written the same, element by element.
  if (pass.items.empty() || pass.items.back().kind != Item::Kind::kMarkup) {
    Item item;
    item.id = nextId_++;
    pass.items.push_back(std::move(item));
  }
  Chunks& run = pass.items.back().chunks;
  if (!run.started || run.current.size() > kMarkupBytes) NextChunk(run);
  run.current += markup;
  run.current += '\n';
}

void SvgTarget::Remember(const WholeArc& arc) {
  Pass& pass = Current();
  if (pass.outlineOverflow) return;
  if (pass.outline.size() == svg::kOutlineLimit) {
    pass.outlineOverflow = true;
    pass.outline.clear();
    pass.outline.shrink_to_fit();
    return;
  }
  pass.outline.push_back(arc);
}

bool SvgTarget::FirstTime(const Item& item, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                          std::int64_t y2, int tag) {
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  return written_.insert({x1, y1, x2, y2, tag, item.id}).second;
}

void SvgTarget::DrawLine(double x1, double y1, double x2, double y2) {
  DrawWholeArc(StraightArc(x1, y1, x2, y2));
}

bool SvgTarget::DrawWholeArc(const WholeArc& arc) {
  Remember(arc);
  const svg::ArcMark mark = svg::MarkOfArc(*this, arc, lineWidth_);
  if (mark.kind == svg::ArcMark::Kind::kCircle) {
    AddMarkup(svg::CircleMarkup(pen_, lineWidth_, mark.cx, mark.cy, mark.r, mark.r));
  } else if (mark.kind == svg::ArcMark::Kind::kPiece) {
    // The same piece drawn again is dropped when the pass ends (svg::DropRepeatedPieces).
    PathFor(Item::Kind::kStroke).pieces.push_back(mark.piece);
  }
  return true;
}

void SvgTarget::AppendCommand(std::string& d, const WholeArc& arc, bool halfTurn) const {
  if (arc.straight) {
    d += 'L';
    return;
  }
  const bool positive = svg::Positive(*this, arc);
  const bool large = !halfTurn && AnglesOf(arc).sweep > kPi;
  d += 'A';
  AppendNumber(d, arc.radius * Scale());
  d += ' ';
  AppendNumber(d, arc.radius * Scale());
  d += large ? " 0 1 " : " 0 0 ";
  d += positive ? "1 " : "0 ";
}

void SvgTarget::DrawPoint(double x, double y, int size) {
  // The square whose top-left pixel is the one the software back-end sets.
  const int side = std::max(size, 1);
  const double left = TargetX(x) - size * 0.5;
  const double top = TargetY(y) - size * 0.5;
  if (!Writable(left) || !Writable(top)) return;
  if (!Visible(left, left + side, top, top + side, 0.0)) return;
  Item& path = PathFor(Item::Kind::kSquares);
  const std::int64_t ux = Units(left), uy = Units(top);
  if (!FirstTime(path, ux, uy, ux, uy, 2 + side)) return;
  std::string& d = DataFor(path);
  d += 'M';
  AppendUnits(d, ux);
  d += ' ';
  AppendUnits(d, uy);
  d += 'h';
  AppendInteger(d, side);
  d += 'v';
  AppendInteger(d, side);
  d += 'h';
  AppendInteger(d, -side);
  d += 'z';
}

void SvgTarget::WriteText(const std::string& text, int left, int top) {
  const QSize extent = text_.Extent(text);
  if (!Visible(left, left + extent.width(), top, top + extent.height(), 0.0)) return;
  const LabelText* tools = text_.Get();
  const int ascent = tools != nullptr ? tools->metrics.ascent() : 0;
  // The cell is opaque in the brush colour, as the software picture paints it.
  AddMarkup(
      svg::TextMarkup({text, left, top, extent.width(), extent.height(), ascent, pen_, brush_}));
}

void SvgTarget::DrawTextAt(const std::string& text, double x, double y) {
  int px = 0, py = 0;
  if (!TruncateCoordinate(TargetX(x), &px) || !TruncateCoordinate(TargetY(y), &py)) return;
  WriteText(text, px, py);
}

void SvgTarget::DrawTextCentred(const std::string& text, double x, double y) {
  int px = 0, py = 0;
  if (!TruncateCoordinate(TargetX(x), &px) || !TruncateCoordinate(TargetY(y), &py)) return;
  const QSize extent = text_.Extent(text);
  WriteText(text, px - extent.width() / 2, py - extent.height() / 2);
}

bool SvgTarget::AppendOutline(std::string& d, const WholeArc* pieces, std::size_t count) const {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    const WholeArc& piece = pieces[i];
    const double x1 = PixelX(piece.x1), y1 = PixelY(piece.y1);
    const double x2 = PixelX(piece.x2), y2 = PixelY(piece.y2);
    const double rx = piece.radius * Scale(), ry = rx;
    if (!Writable(x1) || !Writable(y1) || !Writable(x2) || !Writable(y2) || !Writable(rx) ||
        !Writable(ry)) {
      return false;
    }
    if (i == 0) {
      out += 'M';
      AppendNumber(out, x1);
      out += ' ';
      AppendNumber(out, y1);
    }
    if (piece.fullCircle) {
      // Two halves: one arc command cannot end where it starts.
      const Point half = ArcAt(piece, AnglesOf(piece), kPi);
      for (const Point to : {half, Point{piece.x1, piece.y1}}) {
        AppendCommand(out, piece, true);
        AppendNumber(out, PixelX(to.re));
        out += ' ';
        AppendNumber(out, PixelY(to.im));
      }
      continue;
    }
    AppendCommand(out, piece, false);
    AppendNumber(out, x2);
    out += ' ';
    AppendNumber(out, y2);
  }
  out += 'Z';
  d += out;
  return true;
}

void SvgTarget::FloodFill(double x, double y) {
  Pass& pass = Current();
  brush_ = kFloodFillColor;
  if (pass.outlineOverflow || !ClosedChain(pass.outline) || !InsideOutline(pass.outline, x, y)) {
    return;
  }
  std::string d;
  if (!AppendOutline(d, pass.outline.data(), pass.outline.size())) return;
  pass.fills.push_back(svg::FilledPath(kFloodFillColor, d));
}

bool SvgTarget::FillWholeArcs(const WholeArc* sides, int count) {
  if (count < 3) return true;
  const WholeArc* end = sides + count;
  double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
  for (const WholeArc* side = sides; side != end; ++side) {
    for (const double x : {PixelX(side->x1), PixelX(side->x2)}) {
      xmin = std::min(xmin, x);
      xmax = std::max(xmax, x);
    }
    for (const double y : {PixelY(side->y1), PixelY(side->y2)}) {
      ymin = std::min(ymin, y);
      ymax = std::max(ymax, y);
    }
  }
  // Regions wholly outside are left out, as pieces are; a side bulges from its chord by
  // less than the region's extent.
  const double bulge = std::max(xmax - xmin, ymax - ymin);
  if (!Visible(xmin, xmax, ymin, ymax, bulge)) return true;
  // All regions of a path are written turning one way: a reader that antialiases a path
  // as a whole adds the coverage of two neighbours along their common side then, where
  // opposite turns would cancel it and show a seam.
  double area = 0.0;
  for (const WholeArc* side = sides; side != end; ++side) {
    area += side->x1 * side->y2 - side->y1 * side->x2;
  }
  std::vector<WholeArc> reversed;
  if (area < 0.0) {
    for (const WholeArc* side = end; side != sides;) {
      WholeArc back = *--side;
      std::swap(back.x1, back.x2);
      std::swap(back.y1, back.y2);
      back.counterClockwise = !back.counterClockwise;
      reversed.push_back(back);
    }
    sides = reversed.data();
  }
  Pass& pass = Current();
  // One path per colour of the pass, its regions disjoint.
  auto faces = std::find_if(pass.faces.begin(), pass.faces.end(),
                            [this](const Faces& f) { return f.color == pen_; });
  if (faces == pass.faces.end()) faces = pass.faces.insert(faces, Faces{pen_, {}});
  Chunks& chunks = faces->chunks;
  if (!chunks.started || chunks.current.size() > kFacePathBytes) NextChunk(chunks);
  AppendOutline(chunks.current, sides, static_cast<std::size_t>(count));
  return true;
}

}  // namespace velquora
