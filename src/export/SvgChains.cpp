// Joining stroked pieces into whole edges, chaining them into paths, and ordering the paths.
#include "export/SvgChains.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/SvgPieceKeys.h"
#include "export/SvgWriter.h"

namespace velquora::svg {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Two arcs lie on one circle when their centres and radii agree to this fraction of the
// radius (and kCircleSlack pixels): the halves of one geodesic, worked out from different
// ends, agree to about 1e-12 of it, and distinct geodesics through a point differ by far
// more than this.
constexpr double kSameCircle = 1e-7;
constexpr double kCircleSlack = 1e-6;
// Two straight pieces lie on one line when the sine of the angle between them is below
// this many of their rounded ends' thousandths over their lengths: each end is rounded by
// up to half a thousandth, which turns a piece of length l by up to 1 / l.
constexpr double kLineSlack = 2.0;
// A joined arc stays this far short of a whole turn, which one arc command cannot draw.
constexpr double kTurnMargin = 1e-6;
// The grid that finds the nearest free end has about this many ends per cell, and at most
// kMostCellsPerSide cells a side.
constexpr double kEndsPerCell = 0.5;
constexpr int kMostCellsPerSide = 2048;

// Ends this close (thousandths of a pixel, on each axis) are one point: the copies of the
// walk work out a shared vertex or foot each in its own way, and their rounded ends may
// differ by a unit. Distinct points of a picture lie far apart: a segment shorter than
// about 1e-5 of the disk's radius is not drawn at all.
constexpr std::int64_t kSnapUnits = 2;

// A piece as run from one of its ends (its second with `back`), read where it lies.
struct Run {
  const StrokePiece& piece;
  bool back;
  std::int64_t X1() const { return back ? piece.x2 : piece.x1; }
  std::int64_t Y1() const { return back ? piece.y2 : piece.y1; }
  std::int64_t X2() const { return back ? piece.x1 : piece.x2; }
  std::int64_t Y2() const { return back ? piece.y1 : piece.y2; }
  bool Positive() const { return piece.positive != back; }
};

// True when `b`, starting where `a` ends, goes on along a's circle or line the same way.
bool Continues(const Run& ra, const Run& rb) {
  const StrokePiece& a = ra.piece;
  const StrokePiece& b = rb.piece;
  if (a.straight != b.straight) return false;
  if (a.straight) {
    const double ax = static_cast<double>(ra.X2() - ra.X1());
    const double ay = static_cast<double>(ra.Y2() - ra.Y1());
    const double bx = static_cast<double>(rb.X2() - rb.X1());
    const double by = static_cast<double>(rb.Y2() - rb.Y1());
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (!(la > 0.0 && lb > 0.0)) return false;
    return ax * bx + ay * by > 0.0 && std::fabs(ax * by - ay * bx) <= kLineSlack * (la + lb);
  }
  if (ra.Positive() != rb.Positive() || !(a.turn + b.turn < kTwoPi - kTurnMargin)) return false;
  const double slack = kSameCircle * std::max(a.radius, b.radius) + kCircleSlack;
  return std::fabs(a.radius - b.radius) <= slack && std::fabs(a.cx - b.cx) <= slack &&
         std::fabs(a.cy - b.cy) <= slack;
}

// The piece as run from its end `from` (0: its first end, 1: its second).
StrokePiece RunFrom(const StrokePiece& piece, int from) {
  return from == 0 ? piece : Reversed(piece);
}

}  // namespace

void SnapPieces(std::vector<StrokePiece>& pieces) {
  // Each end snaps to the first end, in the order of places, within reach of it; ends of
  // one place are next to each other in that order (and those within reach a few apart).
  std::vector<PieceEnd> ends = SortedEnds(pieces);
  std::vector<int> place(ends.size());  // the end that stands for each
  for (std::size_t i = 0; i < ends.size(); ++i) {
    int found = static_cast<int>(i);
    for (std::size_t j = i; j-- > 0 && ends[j].x >= ends[i].x - kSnapUnits;) {
      if (std::abs(ends[j].y - ends[i].y) <= kSnapUnits) found = std::min(found, place[j]);
    }
    place[i] = found;
  }
  // Each piece's ends as the places' numbers.
  std::vector<int> placeOfEnd(ends.size());
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const PieceEnd& stand = ends[static_cast<std::size_t>(place[i])];
    StrokePiece& piece = pieces[static_cast<std::size_t>(ends[i].piece)];
    (ends[i].second ? piece.x2 : piece.x1) = stand.x;
    (ends[i].second ? piece.y2 : piece.y1) = stand.y;
    placeOfEnd[static_cast<std::size_t>(2 * ends[i].piece + (ends[i].second ? 1 : 0))] = place[i];
  }
  ends.clear();
  ends.shrink_to_fit();
  // A piece is the same as one before it when it joins the same two places the same way.
  std::vector<WordPair> keys;
  keys.reserve(pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const StrokePiece& piece = pieces[i];
    const int a = placeOfEnd[2 * i];
    const int b = placeOfEnd[2 * i + 1];
    const bool positive = piece.straight || piece.positive == (a <= b);
    const unsigned shape =
        (piece.straight ? 4 : 0) + (positive ? 2 : 0) + (piece.turn > std::numbers::pi ? 1 : 0);
    keys.push_back({static_cast<std::uint64_t>(std::min(a, b)),
                    static_cast<std::uint64_t>(std::max(a, b)) << 3 | shape});
  }
  placeOfEnd.clear();
  placeOfEnd.shrink_to_fit();
  const std::vector<bool> first = FirstOfEach(keys);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // A piece that snapped to nothing at all (both ends one place, no turn) is dropped too.
    const bool empty = keys[i].high == keys[i].low >> 3 && pieces[i].turn == 0.0;
    if (first[i] && !empty) pieces[kept++] = pieces[i];
  }
  pieces.resize(kept);
}

StrokePiece Reversed(const StrokePiece& piece) {
  StrokePiece back = piece;
  std::swap(back.x1, back.x2);
  std::swap(back.y1, back.y2);
  back.positive = !piece.positive;
  return back;
}

void JoinWholeEdges(std::vector<StrokePiece>& pieces) {
  const int n = static_cast<int>(pieces.size());
  // link[2 i + e]: the end (2 j + f) that end e of piece i is joined to, or -1.
  std::vector<int> link(static_cast<std::size_t>(n) * 2, -1);
  const std::vector<PieceEnd> ends = SortedEnds(pieces);
  for (std::size_t i = 0; i < ends.size();) {
    std::size_t j = i;
    while (j < ends.size() && ends[j].x == ends[i].x && ends[j].y == ends[i].y) ++j;
    if (j - i == 2 && ends[i].piece != ends[i + 1].piece) {
      const PieceEnd& e = ends[i];
      const PieceEnd& f = ends[i + 1];
      // e's piece arriving at the joint, f's leaving it.
      const Run a{pieces[static_cast<std::size_t>(e.piece)], !e.second};
      const Run b{pieces[static_cast<std::size_t>(f.piece)], f.second};
      if (Continues(a, b)) {
        const int ie = 2 * e.piece + (e.second ? 1 : 0);
        const int jf = 2 * f.piece + (f.second ? 1 : 0);
        link[static_cast<std::size_t>(ie)] = jf;
        link[static_cast<std::size_t>(jf)] = ie;
      }
    }
    i = j;
  }
  const auto linked = [&link](int piece, int end) {
    return link[static_cast<std::size_t>(2 * piece + end)];
  };
  std::vector<bool> done(static_cast<std::size_t>(n), false);
  // Joined pieces are written over the front of the list: the k-th run starts at a piece
  // of index k or more, and every piece before that is part of an earlier run, read.
  std::size_t out = 0;
  for (int i = 0; i < n; ++i) {
    if (done[static_cast<std::size_t>(i)]) continue;
    // Back from piece i to the first piece of its run, whose end `from` is free.
    int start = i, from = 0;
    bool loop = false;
    for (int steps = 0; linked(start, from) >= 0; ++steps) {
      const int other = linked(start, from);
      start = other / 2;
      from = 1 - other % 2;
      if (start == i || steps > n) {
        loop = true;
        break;
      }
    }
    if (loop) {
      // A closed run: its pieces stay as they are (gathered first, as later ones may lie
      // where they are written).
      std::vector<StrokePiece> run;
      for (int k = i, exit = 1;;) {
        done[static_cast<std::size_t>(k)] = true;
        run.push_back(RunFrom(pieces[static_cast<std::size_t>(k)], 1 - exit));
        const int next = linked(k, exit);
        k = next / 2;
        exit = 1 - next % 2;
        if (done[static_cast<std::size_t>(k)]) break;
      }
      for (const StrokePiece& piece : run) pieces[out++] = piece;
      continue;
    }
    StrokePiece whole = RunFrom(pieces[static_cast<std::size_t>(start)], from);
    done[static_cast<std::size_t>(start)] = true;
    for (int k = start, exit = 1 - from; linked(k, exit) >= 0;) {
      const int next = linked(k, exit);
      k = next / 2;
      const int entry = next % 2;
      exit = 1 - entry;
      const Run part{pieces[static_cast<std::size_t>(k)], entry == 1};
      done[static_cast<std::size_t>(k)] = true;
      whole.x2 = part.X2();
      whole.y2 = part.Y2();
      whole.turn += part.piece.turn;
    }
    pieces[out++] = whole;
  }
  pieces.resize(out);
}

namespace {

// The places where pieces end, each with the pieces that end there, and a grid over them
// that finds the nearest one with a piece not yet drawn.
class EndGraph {
 public:
  explicit EndGraph(const std::vector<StrokePiece>& pieces);

  int NodeOf(int piece, int end) const {
    return nodeOfEnd_[static_cast<std::size_t>(2 * piece + end)];
  }
  // The next piece not yet drawn at the node, and the end of it that lies there; -1 when
  // none is left.
  int NextFree(int node, int& end);
  void Draw(int piece);
  bool AnyLeft() const { return freeNodes_ > 0; }
  // The node with a piece left nearest the point (thousandths), the lowest-numbered of
  // equally near ones.
  // With `odd`, only a node with an odd number of pieces left.
  int Nearest(double x, double y, bool odd) const;
  double X(int node) const {
    return static_cast<double>(places_[static_cast<std::size_t>(node)].x);
  }
  double Y(int node) const {
    return static_cast<double>(places_[static_cast<std::size_t>(node)].y);
  }

 private:
  struct Place {
    std::int64_t x, y;
  };
  void Drop(int node);
  int CellOf(double v, double low) const {
    return std::clamp(static_cast<int>((v - low) / cell_), 0, side_ - 1);
  }

  std::vector<Place> places_;
  std::vector<int> nodeOfEnd_;
  std::vector<int> firstEnd_, ends_;  // each node's ends (2 piece + end), in ends_
  std::vector<int> cursor_, left_;    // the next end to look at, pieces left, per node
  std::vector<bool> drawn_;
  double left0_ = 0.0, top0_ = 0.0, cell_ = 1.0;
  int side_ = 1;
  // Each cell's nodes with pieces left, and those with an odd number left, at the front of
  // the cell's stretch of freeList_ and oddList_ (firstInCell_[c] on): only they are looked
  // at. Their order does not matter, as Nearest breaks ties by number.
  struct NodeSet {
    std::vector<int> list, at, count;  // the nodes, each one's place in list, per cell
    void Add(int first, int cell, int node);
    void Remove(int first, int cell, int node);
  };
  std::vector<int> cellOf_;  // by node
  std::vector<int> firstInCell_;
  NodeSet free_, odd_;
  int freeNodes_ = 0, oddNodes_ = 0;
};

void EndGraph::NodeSet::Add(int first, int cell, int node) {
  const int place = first + count[static_cast<std::size_t>(cell)]++;
  list[static_cast<std::size_t>(place)] = node;
  at[static_cast<std::size_t>(node)] = place;
}

void EndGraph::NodeSet::Remove(int first, int cell, int node) {
  // The cell's last node takes the place of the one that goes.
  const int last = first + --count[static_cast<std::size_t>(cell)];
  const int place = at[static_cast<std::size_t>(node)];
  const int moved = list[static_cast<std::size_t>(last)];
  list[static_cast<std::size_t>(place)] = moved;
  at[static_cast<std::size_t>(moved)] = place;
}

EndGraph::EndGraph(const std::vector<StrokePiece>& pieces)
    : nodeOfEnd_(pieces.size() * 2), drawn_(pieces.size(), false) {
  const std::vector<PieceEnd> ends = SortedEnds(pieces);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (i == 0 || ends[i].x != ends[i - 1].x || ends[i].y != ends[i - 1].y) {
      places_.push_back({ends[i].x, ends[i].y});
      firstEnd_.push_back(static_cast<int>(i));
    }
    const int end = 2 * ends[i].piece + (ends[i].second ? 1 : 0);
    nodeOfEnd_[static_cast<std::size_t>(end)] = static_cast<int>(places_.size()) - 1;
    ends_.push_back(end);
  }
  firstEnd_.push_back(static_cast<int>(ends_.size()));
  const int nodes = static_cast<int>(places_.size());
  cursor_.assign(firstEnd_.begin(), firstEnd_.end() - 1);
  left_.resize(static_cast<std::size_t>(nodes));
  for (int v = 0; v < nodes; ++v) {
    left_[static_cast<std::size_t>(v)] =
        firstEnd_[static_cast<std::size_t>(v) + 1] - firstEnd_[static_cast<std::size_t>(v)];
  }
  freeNodes_ = nodes;
  if (nodes == 0) return;
  double right = X(0), bottom = Y(0);
  left0_ = right;
  top0_ = bottom;
  for (int v = 1; v < nodes; ++v) {
    left0_ = std::min(left0_, X(v));
    right = std::max(right, X(v));
    top0_ = std::min(top0_, Y(v));
    bottom = std::max(bottom, Y(v));
  }
  side_ = std::clamp(static_cast<int>(std::ceil(std::sqrt(nodes / kEndsPerCell))), 1,
                     kMostCellsPerSide);
  cell_ = std::max(right - left0_, bottom - top0_) / side_ + 1.0;
  const std::size_t cells = static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_);
  std::vector<int>& cellOf = cellOf_;
  cellOf.resize(static_cast<std::size_t>(nodes));
  firstInCell_.assign(cells + 1, 0);
  for (int v = 0; v < nodes; ++v) {
    const int c = CellOf(Y(v), top0_) * side_ + CellOf(X(v), left0_);
    cellOf[static_cast<std::size_t>(v)] = c;
    ++firstInCell_[static_cast<std::size_t>(c) + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) firstInCell_[c + 1] += firstInCell_[c];
  for (NodeSet* set : {&free_, &odd_}) {
    set->list.resize(static_cast<std::size_t>(nodes));
    set->at.resize(static_cast<std::size_t>(nodes));
    set->count.assign(cells, 0);
  }
  for (int v = 0; v < nodes; ++v) {
    const int c = cellOf[static_cast<std::size_t>(v)];
    const int first = firstInCell_[static_cast<std::size_t>(c)];
    free_.Add(first, c, v);
    if (left_[static_cast<std::size_t>(v)] % 2 == 0) continue;
    odd_.Add(first, c, v);
    ++oddNodes_;
  }
}

int EndGraph::NextFree(int node, int& end) {
  int& at = cursor_[static_cast<std::size_t>(node)];
  for (; at < firstEnd_[static_cast<std::size_t>(node) + 1]; ++at) {
    const int e = ends_[static_cast<std::size_t>(at)];
    if (!drawn_[static_cast<std::size_t>(e / 2)]) {
      end = e % 2;
      return e / 2;
    }
  }
  return -1;
}

void EndGraph::Drop(int node) {
  const int c = cellOf_[static_cast<std::size_t>(node)];
  const int first = firstInCell_[static_cast<std::size_t>(c)];
  // One piece fewer turns an odd number even and an even one odd.
  if (left_[static_cast<std::size_t>(node)] % 2 == 1) {
    odd_.Remove(first, c, node);
    --oddNodes_;
  } else {
    odd_.Add(first, c, node);
    ++oddNodes_;
  }
  if (--left_[static_cast<std::size_t>(node)] > 0) return;
  --freeNodes_;
  free_.Remove(first, c, node);
}

void EndGraph::Draw(int piece) {
  drawn_[static_cast<std::size_t>(piece)] = true;
  Drop(NodeOf(piece, 0));
  Drop(NodeOf(piece, 1));
}

int EndGraph::Nearest(double x, double y, bool odd) const {
  // Without an odd node left, every cell would be looked at in vain.
  if (odd && oddNodes_ == 0) return -1;
  const int cx = CellOf(x, left0_), cy = CellOf(y, top0_);
  int best = -1;
  double bestDistance = 0.0;
  for (int ring = 0; ring <= side_; ++ring) {
    // Every node of a cell in ring r + 1 lies at least r cells away.
    if (best >= 0 && std::sqrt(bestDistance) <= (ring - 1) * cell_) break;
    const NodeSet& set = odd ? odd_ : free_;
    const auto look = [&](int gx, int gy) {
      if (gx < 0 || gy < 0 || gx >= side_ || gy >= side_) return;
      const std::size_t c = static_cast<std::size_t>(gy) * static_cast<std::size_t>(side_) +
                            static_cast<std::size_t>(gx);
      const int first = firstInCell_[c];
      for (int k = first; k < first + set.count[c]; ++k) {
        const int v = set.list[static_cast<std::size_t>(k)];
        const double dx = X(v) - x, dy = Y(v) - y;
        const double d = dx * dx + dy * dy;
        if (best < 0 || d < bestDistance || (d == bestDistance && v < best)) {
          best = v;
          bestDistance = d;
        }
      }
    };
    // The ring's top and bottom rows, then its left and right columns between them.
    for (int gx = cx - ring; gx <= cx + ring; ++gx) {
      look(gx, cy - ring);
      if (ring > 0) look(gx, cy + ring);
    }
    for (int gy = cy - ring + 1; gy <= cy + ring - 1; ++gy) {
      look(cx - ring, gy);
      look(cx + ring, gy);
    }
  }
  return best;
}

}  // namespace

PenOrder ChainedPaths(const std::vector<StrokePiece>& pieces) {
  EndGraph graph(pieces);
  PenOrder order;
  order.steps.reserve(pieces.size());
  double penX = 0.0, penY = 0.0;
  while (graph.AnyLeft()) {
    // A path from a node with an odd number of pieces left can end at another such node,
    // and leave every node it passes with an even number: paths from odd nodes first cover
    // the pieces with the fewest paths.
    int node = graph.Nearest(penX, penY, true);
    if (node < 0) node = graph.Nearest(penX, penY, false);
    if (node < 0) break;
    order.starts.push_back(order.steps.size());
    int end = 0;
    for (int piece = graph.NextFree(node, end); piece >= 0; piece = graph.NextFree(node, end)) {
      order.steps.push_back(2 * piece + end);
      graph.Draw(piece);
      node = graph.NodeOf(piece, 1 - end);
    }
    penX = graph.X(node);
    penY = graph.Y(node);
  }
  return order;
}

StrokePiece StepOf(const std::vector<StrokePiece>& pieces, int step) {
  return RunFrom(pieces[static_cast<std::size_t>(step / 2)], step % 2);
}

double PenTravel(const std::vector<StrokePiece>& pieces, const PenOrder& order) {
  double travel = 0.0;
  for (std::size_t i = 1; i < order.starts.size(); ++i) {
    const StrokePiece from = StepOf(pieces, order.steps[order.starts[i] - 1]);
    const StrokePiece to = StepOf(pieces, order.steps[order.starts[i]]);
    travel +=
        std::hypot(static_cast<double>(to.x1 - from.x2), static_cast<double>(to.y1 - from.y2));
  }
  return travel / kUnitsPerPixel;
}

void WriteChains(const std::vector<StrokePiece>& pieces, const PenOrder& order, int piecesPerPart,
                 std::size_t bytesPerPart, const std::function<void(std::string&&)>& part) {
  std::string d;
  int count = 0;
  const auto point = [&d](std::int64_t x, std::int64_t y) {
    AppendUnits(d, x);
    d += ' ';
    AppendUnits(d, y);
  };
  // A part holds a little more than bytesPerPart: one piece is a few dozen bytes.
  constexpr std::size_t kPartSlack = 1024;
  d.reserve(bytesPerPart + kPartSlack);
  std::size_t nextStart = 0;
  for (std::size_t i = 0; i < order.steps.size(); ++i) {
    const int step = order.steps[i];
    const Run run{pieces[static_cast<std::size_t>(step / 2)], step % 2 == 1};
    const StrokePiece& piece = run.piece;
    const bool starts = nextStart < order.starts.size() && order.starts[nextStart] == i;
    if (starts) ++nextStart;
    const bool full = count == piecesPerPart || d.size() >= bytesPerPart;
    if (full) {
      part(std::move(d));
      d.clear();
      d.reserve(bytesPerPart + kPartSlack);
      count = 0;
    }
    // A path starts, or goes on in a new part where the last one stopped.
    if (starts || full) {
      d += 'M';
      point(run.X1(), run.Y1());
    }
    if (piece.straight) {
      d += 'L';
    } else {
      d += 'A';
      AppendNumber(d, piece.radius);
      d += ' ';
      AppendNumber(d, piece.radius);
      d += piece.turn > std::numbers::pi ? " 0 1 " : " 0 0 ";
      d += run.Positive() ? "1 " : "0 ";
    }
    point(run.X2(), run.Y2());
    ++count;
  }
  if (!d.empty()) part(std::move(d));
}

}  // namespace velquora::svg
