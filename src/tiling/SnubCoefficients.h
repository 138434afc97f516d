// The uniform snub coefficients of a {p, q} tiling, solved in the tiling's own frame.
#pragma once

#include <array>
#include <optional>

namespace velquora {

// Coefficients whose snub figure has all edges equal. They belong to the tiling, not
// to a view: the solver works on the fundamental triangle itself, where no vertex
// lies near the rim. None for a pair that is not hyperbolic or a configuration that
// cannot be solved.
std::optional<std::array<double, 3>> UniformSnubCoefficients(int p, int q);

}  // namespace velquora
