// The uniform snub solved on the untransformed fundamental triangle.
#include "tiling/SnubCoefficients.h"

#include "geometry/Vector.h"
#include "schwarz/SchwarzTriangle.h"
#include "schwarz/UniformSnub.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

std::optional<std::array<double, 3>> UniformSnubCoefficients(int p, int q) {
  Vector<Point> triangle;
  if (!BuildFundamentalTriangle(p, q, triangle)) return std::nullopt;
  SchwarzTriangle polygon;
  polygon.Resize(triangle.count);
  for (int i = 0; i < triangle.count; ++i) polygon[i] = triangle[i];
  Vector<double> solved(polygon.count);
  if (!SolveUniformSnub(solved, polygon)) return std::nullopt;
  // The fundamental triangle has three vertices, so the solver gives three coefficients.
  return std::array<double, 3>{solved[0], solved[1], solved[2]};
}

}  // namespace velquora
