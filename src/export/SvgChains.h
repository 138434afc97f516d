// Whole edges and chained paths: the stroked pieces of one SVG path joined for pens and cutters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velquora::svg {

// A stroked piece in the picture's pixel space (y down): its ends in thousandths of a
// pixel and, for an arc, its circle (centre and radius in pixels), SVG's sweep flag from
// the first end to the second and the angle it turns, in (0, 2 pi).
struct StrokePiece {
  std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool straight = true;
  double cx = 0.0, cy = 0.0, radius = 0.0;
  bool positive = true;
  double turn = 0.0;
};

// The piece run the other way.
StrokePiece Reversed(const StrokePiece& piece);

// A piece as run from one of its ends (its second with `back`), read where it lies.
struct PieceRun {
  const StrokePiece& piece;
  bool back;
  std::int64_t X1() const { return back ? piece.x2 : piece.x1; }
  std::int64_t Y1() const { return back ? piece.y2 : piece.y1; }
  std::int64_t X2() const { return back ? piece.x1 : piece.x2; }
  std::int64_t Y2() const { return back ? piece.y1 : piece.y2; }
  bool Positive() const { return piece.positive != back; }
};

// Snaps the pieces' ends together where they lie within two thousandths of a pixel (the
// first end in the order of places standing for the others), and drops the pieces that
// then join the same two points as one before them, the same way. The order is kept.
void SnapPieces(std::vector<StrokePiece>& pieces);

// Joins the pieces that continue each other: two pieces that meet end to end
// at a point no other piece touches, and lie there on one circle (or one line) turning the
// same way, become one piece (a segment from the Wythoff point to its foot on a mirror and
// its mirror image become the whole edge). Where three or more pieces meet (a tiling
// vertex) nothing is joined, even two that continue each other (opposite edges at a vertex
// of even order). Pieces that close a loop stay as they are. The order is kept, a joined
// piece where its first part was.
void JoinWholeEdges(std::vector<StrokePiece>& pieces);

// SnapPieces, then JoinWholeEdges, the pieces' ends sorted once.
void SnapAndJoin(std::vector<StrokePiece>& pieces);

// The order a pen draws the pieces in: each step a piece (2 piece, + 1 when run from its
// second end to its first), and the steps where a path starts, each following on from
// the end of the step before it otherwise.
struct PenOrder {
  std::vector<int> steps;
  std::vector<std::size_t> starts;
};

// The pieces chained into paths, every piece once, in an order that keeps the pen's travel
// between paths short: the first path starts at the end nearest the picture's top left
// corner, each next one at the free end nearest where the last one stopped (one where an
// odd number of pieces are left, if any), and each path goes on from its end while a
// piece not yet drawn starts there.
PenOrder ChainedPaths(const std::vector<StrokePiece>& pieces);

// The pen's travel between the paths, in pixels: from each path's end to the next path's
// start.
double PenTravel(const std::vector<StrokePiece>& pieces, const PenOrder& order);

// The paths as path data (M, then L or A commands, coordinates as SvgWriter writes them),
// handed to `part` in parts of at most piecesPerPart pieces and about bytesPerPart bytes;
// a part that begins inside a path starts with an M where the last one stopped.
void WriteChains(const std::vector<StrokePiece>& pieces, const PenOrder& order, int piecesPerPart,
                 std::size_t bytesPerPart, const std::function<void(std::string&&)>& part);

}  // namespace velquora::svg
