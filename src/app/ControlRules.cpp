// The controls window's tests and store bounds.
#include "app/ControlRules.h"

#include <algorithm>

namespace velquora {

// The Accepts tests decide whether a typed value is applied at once; the Stored functions bound
// what every store writes, since a change to another control also copies a value that was
// rejected.
bool AcceptsP(int p, int windowQ) {
  return PassesPairTest(p, windowQ) && p <= kMaxP;
}

bool AcceptsQ(int windowP, int q) {
  return PassesPairTest(windowP, q) && q <= kMaxQ;
}

bool AcceptsMaxVertices(int n) {
  return kMinVertices <= n && n <= kMaxVertices;
}

bool AcceptsLineThickness(int n) {
  return kMinLineThickness <= n && n <= kMaxLineThickness;
}

int StoredP(int typed) {
  return std::min(typed, kMaxP);
}

int StoredQ(int typed) {
  return std::min(typed, kMaxQ);
}

// Unlike p and q, bounded at both ends.
int StoredMaxVertices(int typed) {
  return std::clamp(typed, kMinVertices, kMaxVertices);
}

int StoredLineThickness(int typed) {
  return std::clamp(typed, kMinLineThickness, kMaxLineThickness);
}

}  // namespace velquora
