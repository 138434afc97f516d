// The uniform snub solved on the untransformed fundamental triangle.
#include "tiling/SnubCoefficients.h"

#include "geometry/Vector.h"
#include "schwarz/SchwarzTriangle.h"
#include "schwarz/UniformSnub.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

std::optional<std::array<double, 3>> UniformSnubCoefficients(int p, int q) {
  const std::optional<Vector<Point>> triangle = BuildFundamentalTriangle(p, q);
  if (!triangle) return std::nullopt;
  SchwarzTriangle polygon;
  polygon.Resize(triangle->count);
  for (int i = 0; i < triangle->count; ++i) polygon[i] = (*triangle)[i];
  const std::optional<Vector<double>> solved = SolveUniformSnub(polygon);
  if (!solved) return std::nullopt;
  // The fundamental triangle has three vertices, so the solver gives three coefficients.
  const Vector<double>& c = *solved;
  return std::array<double, 3>{c[0], c[1], c[2]};
}

}  // namespace velquora
