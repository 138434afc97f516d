// Stroked pieces snapped together where their ends meet, and joined into whole edges.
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
// Ends this close (thousandths of a pixel, on each axis) are one point: the copies of the
// walk work out a shared vertex or foot each in its own way, and their rounded ends may
// differ by a unit. Distinct points of a picture lie far apart: a segment shorter than
// about 1e-5 of the disk's radius is not drawn at all.
constexpr std::int64_t kSnapUnits = 2;

// True when `b`, starting where `a` ends, goes on along a's circle or line the same way.
bool Continues(const PieceRun& ra, const PieceRun& rb) {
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

// SnapPieces, and the ends of the pieces it leaves as SortedEnds sorts them: each place
// stands for itself and keeps the order of places, the pieces keep theirs, so the ends
// go by place and then by piece without a sort.
std::vector<PieceEnd> SnapAndSort(std::vector<StrokePiece>& pieces) {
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
  const std::vector<bool> first = FirstOfEach(keys);
  // The first end of each place's ends in the sorted list, counted from the kept pieces.
  std::vector<int> start(ends.size() + 1, 0);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // A piece that snapped to nothing at all (both ends one place, no turn) is dropped too.
    const bool empty = keys[i].high == keys[i].low >> 3 && pieces[i].turn == 0.0;
    if (!first[i] || empty) continue;
    ++start[static_cast<std::size_t>(placeOfEnd[2 * i]) + 1];
    ++start[static_cast<std::size_t>(placeOfEnd[2 * i + 1]) + 1];
    placeOfEnd[2 * kept] = placeOfEnd[2 * i];
    placeOfEnd[2 * kept + 1] = placeOfEnd[2 * i + 1];
    pieces[kept++] = pieces[i];
  }
  pieces.resize(kept);
  for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  ends.resize(2 * kept);
  for (std::size_t k = 0; k < kept; ++k) {
    const StrokePiece& piece = pieces[k];
    ends[static_cast<std::size_t>(start[static_cast<std::size_t>(placeOfEnd[2 * k])]++)] = {
        piece.x1, piece.y1, static_cast<int>(k), false};
    ends[static_cast<std::size_t>(start[static_cast<std::size_t>(placeOfEnd[2 * k + 1])]++)] = {
        piece.x2, piece.y2, static_cast<int>(k), true};
  }
  return ends;
}

// JoinWholeEdges, given the pieces' ends as SortedEnds sorts them.
void JoinAlongEnds(std::vector<StrokePiece>& pieces, const std::vector<PieceEnd>& ends);

}  // namespace

void SnapPieces(std::vector<StrokePiece>& pieces) {
  SnapAndSort(pieces);
}

StrokePiece Reversed(const StrokePiece& piece) {
  StrokePiece back = piece;
  std::swap(back.x1, back.x2);
  std::swap(back.y1, back.y2);
  back.positive = !piece.positive;
  return back;
}

void JoinWholeEdges(std::vector<StrokePiece>& pieces) {
  JoinAlongEnds(pieces, SortedEnds(pieces));
}

void SnapAndJoin(std::vector<StrokePiece>& pieces) {
  const std::vector<PieceEnd> ends = SnapAndSort(pieces);
  JoinAlongEnds(pieces, ends);
}

namespace {

void JoinAlongEnds(std::vector<StrokePiece>& pieces, const std::vector<PieceEnd>& ends) {
  const int n = static_cast<int>(pieces.size());
  // link[2 i + e]: the end (2 j + f) that end e of piece i is joined to, or -1.
  std::vector<int> link(static_cast<std::size_t>(n) * 2, -1);
  for (std::size_t i = 0; i < ends.size();) {
    std::size_t j = i;
    while (j < ends.size() && ends[j].x == ends[i].x && ends[j].y == ends[i].y) ++j;
    if (j - i == 2 && ends[i].piece != ends[i + 1].piece) {
      const PieceEnd& e = ends[i];
      const PieceEnd& f = ends[i + 1];
      // e's piece arriving at the joint, f's leaving it.
      const PieceRun a{pieces[static_cast<std::size_t>(e.piece)], !e.second};
      const PieceRun b{pieces[static_cast<std::size_t>(f.piece)], f.second};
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
      const PieceRun part{pieces[static_cast<std::size_t>(k)], entry == 1};
      done[static_cast<std::size_t>(k)] = true;
      whole.x2 = part.X2();
      whole.y2 = part.Y2();
      whole.turn += part.piece.turn;
    }
    pieces[out++] = whole;
  }
  pieces.resize(out);
}

}  // namespace

}  // namespace velquora::svg
