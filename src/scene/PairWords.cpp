// The pair's words: the kind of geometry it belongs to, from the sign of (p − 2)(q − 2) − 4.
#include "scene/PairWords.h"

#include "scene/SettingLimits.h"

namespace velquora {

std::optional<std::string> PairProblem(int p, int q) {
  std::string words = "{";
  words.append(std::to_string(p)).append(", ").append(std::to_string(q)).append("}");
  if (p < kMinP || q < kMinQ) return words.append(" has no polygons: p and q must be at least 3");
  if (PassesPairTest(p, q)) return std::nullopt;
  // The angles of the fundamental triangle add up to exactly π for a product of 4 (the
  // plane), to more for a smaller one (the sphere).
  const long long product = (static_cast<long long>(p) - 2) * (static_cast<long long>(q) - 2);
  words.append(product == 4 ? " is Euclidean" : " is spherical");
  return words.append(": (p \u2212 2)(q \u2212 2) must be greater than 4");
}

}  // namespace velquora
