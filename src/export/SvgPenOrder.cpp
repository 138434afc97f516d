// The pen's order of stroked pieces: paths chained from the nearest free end, and their path data.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/SvgChains.h"
#include "export/SvgPieceKeys.h"
#include "export/SvgWriter.h"

namespace velquora::svg {

namespace {

// The grid that finds the nearest free end has about this many ends per cell, and at most
// kMostCellsPerSide cells a side.
constexpr double kEndsPerCell = 0.5;
constexpr int kMostCellsPerSide = 2048;

}  // namespace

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
  return step % 2 == 0 ? pieces[static_cast<std::size_t>(step / 2)]
                       : Reversed(pieces[static_cast<std::size_t>(step / 2)]);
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
    const PieceRun run{pieces[static_cast<std::size_t>(step / 2)], step % 2 == 1};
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
