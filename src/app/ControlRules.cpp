// The controls window's tests and store bounds.
#include "app/ControlRules.h"

#include <algorithm>

namespace velquora {

bool PassesPairTest(int p, int q) {
  return (static_cast<long long>(p) - 2) * (static_cast<long long>(q) - 2) > 4;
}

bool AcceptsP(int p, int windowQ) {
  return PassesPairTest(p, windowQ) && p <= kMaxP;
}

bool AcceptsQ(int windowP, int q) {
  return PassesPairTest(windowP, q) && q <= kMaxQ;
}

bool AcceptsMaxVertices(int n) {
  return kMinVertices <= n && n <= kMaxVerticesAccepted;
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

int StoredMaxVertices(int typed) {
  return std::clamp(typed, kMinVertices, kMaxVerticesAccepted);
}

int StoredLineThickness(int typed) {
  return std::clamp(typed, kMinLineThickness, kMaxLineThickness);
}

}  // namespace velquora
