// The ranges a picture's settings may take, shared by the controls and the command line.
#pragma once

namespace velquora {

// The up-downs' ranges. Typed maximum vertices may go beyond their up-down (20000),
// up to kMaxVertices; p and q stay within theirs, which bound the enumeration's memory
// (q edges per node) and time.
inline constexpr int kMinP = 3;
inline constexpr int kMaxP = 10000;
inline constexpr int kMinQ = 3;
inline constexpr int kMaxQ = 100;
inline constexpr int kMinVertices = 10;
inline constexpr int kMaxVertices = 200000;
inline constexpr int kMinLineThickness = 1;
inline constexpr int kMaxLineThickness = 16;
// The zoom of a view: the whole disk at the least, a region a sixty-fourth of its
// diameter across at the most (by then the tiling looks flat and the walk's reach
// decides what is left to see).
inline constexpr double kMinZoom = 1.0;
inline constexpr double kMaxZoom = 64.0;
// The snub's two mirror images, the Snub Parity group's buttons.
inline constexpr int kMinSnubParity = 0;
inline constexpr int kMaxSnubParity = 1;

// The controls' test of a Schläfli pair: (p - 2)(q - 2) > 4, in 64 bits so that no
// typed value overflows. It does not test p, q >= 3 by itself.
constexpr bool PassesPairTest(int p, int q) {
  return (static_cast<long long>(p) - 2) * (static_cast<long long>(q) - 2) > 4;
}

}  // namespace velquora
