// What the controls window accepts from its boxes, and the bounds of what it stores.
#pragma once

#include "scene/SettingLimits.h"

namespace velquora {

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
