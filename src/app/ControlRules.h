// What the controls window accepts from its boxes, and the bounds of what it stores.
#pragma once

namespace velquora {

// The up-downs' ranges. Typed values may go beyond some of them (maximum vertices
// up to kMaxVerticesAccepted), but never beyond what the renderer is built for.
inline constexpr int kMaxP = 10000;
inline constexpr int kMaxQ = 100;
inline constexpr int kMinVertices = 10;
inline constexpr int kMaxVerticesAccepted = 200000;
inline constexpr int kMinLineThickness = 1;
inline constexpr int kMaxLineThickness = 16;

// The controls' test of a Schläfli pair, (p - 2)(q - 2) > 4, computed without
// overflow. It does not look at p, q >= 3 by itself: the box's other value is the
// window's, which a store may have made anything.
bool PassesPairTest(int p, int q);

// The tests of the text-change handlers; the other value is the window's.
bool AcceptsP(int p, int windowQ);
bool AcceptsQ(int windowP, int q);
bool AcceptsMaxVertices(int n);
bool AcceptsLineThickness(int n);

// A store copies the boxes as they stand, also values a handler rejected. These
// keep such values within what a window can draw without exhausting memory or
// time: p and q no larger than their up-downs allow (small and non-hyperbolic
// pairs stay as typed; the renderer draws no tiling for them), the vertex bound
// and the line thickness within their accepted ranges.
int StoredP(int typed);
int StoredQ(int typed);
int StoredMaxVertices(int typed);
int StoredLineThickness(int typed);

}  // namespace velquora
