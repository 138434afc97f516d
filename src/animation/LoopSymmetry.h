// The symmetries of a {p, q} tiling that a looping motion follows, as one-parameter families.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "geometry/Isometry.h"

namespace velquora {

// Along an edge's line, a turn about a face centre (2 pi / p), about a vertex (2 pi / q),
// a half turn about an edge midpoint.
enum class LoopSymmetry { kEdge, kFace, kVertex, kMidpoint };

// The command line's words, in the order of the enum.
inline constexpr std::array<std::string_view, 4> kLoopSymmetryWords = {"edge", "face", "vertex",
                                                                       "midpoint"};

std::string_view LoopSymmetryWord(LoopSymmetry symmetry);
std::optional<LoopSymmetry> LoopSymmetryOfWord(std::string_view word);

// The hyperbolic length of the shortest translation of the tiling along an edge's line.
// The line meets, after the edge's midpoint M, the far vertex V1; a half turn of the
// tiling's rotation group about V1 exists only when q is even, and the translation is then
// the two half turns about M and V1: one edge length. For an odd q the line goes on through
// the middle of the face beyond V1, past its centre (a half turn when p is even) and, for
// an odd p too, to the midpoint of its far edge; the translation is twice the distance
// from M to the first of those points.
double EdgeLoopLength(int p, int q);

// The family in the tiling's own frame (vertex V at the origin, an edge along the positive
// real axis, the face centre above it): S(0) is the identity and S(1) an element of the
// tiling's rotation group; S(t) moves along the real axis (kEdge) or turns about the face
// centre, V or the edge midpoint. Needs a hyperbolic pair.
Isometry LoopStep(int p, int q, LoopSymmetry symmetry, double t);

// `view` moved by a symmetry of the tiling (so that it shows the same picture) to the frame
// whose vertex lies nearest the picture's centre, turned about it so that the point the
// loop moves about (the edge's midpoint, the face centre) is the one nearest the centre:
// the loop then runs along the nearest edge or about the nearest face.
Isometry LoopStartView(const Isometry& view, int p, int q, LoopSymmetry symmetry);

// The one view of the tiling's pictures that `view` shows which a loop's frames are drawn
// from: moved to the vertex nearest the centre (as the renderer's walk starts) and turned
// about it so that the angle of its rotation lies in [-pi / q, pi / q). Two views that
// differ by an element of the tiling's group settle on the same vertex and turn, so their
// walks enumerate the same copies in the same order, and they differ only by rounding.
Isometry SettledView(const Isometry& view, int p, int q);

}  // namespace velquora
