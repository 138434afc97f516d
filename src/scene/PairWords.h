// The words that say why a Schläfli pair {p, q} gives no hyperbolic tiling.
#pragma once

#include <optional>
#include <string>

namespace velquora {

// Why {p, q} draws no tiling, as the controls window, the status bar and velquora-render say
// it: "{4, 4} is Euclidean: (p − 2)(q − 2) must be greater than 4", "is spherical" for a
// product below 4, and for p or q below 3 that they must be at least 3. Nothing for a
// hyperbolic pair (PassesPairTest with p, q >= 3). UTF-8 (the minus signs).
std::optional<std::string> PairProblem(int p, int q);

}  // namespace velquora
