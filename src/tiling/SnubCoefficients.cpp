// The uniform snub solved on the untransformed fundamental triangle.
#include "tiling/SnubCoefficients.h"

#include "schwarz/SchwarzTriangle.h"
#include "schwarz/UniformSnub.h"
#include "tiling/FundamentalTriangle.h"

namespace velquora {

bool UniformSnubCoefficients(int p, int q, Vector<double>& coefficients) {
  Vector<Point> triangle;
  if (!BuildFundamentalTriangle(p, q, triangle)) return false;
  SchwarzTriangle polygon;
  polygon.Resize(triangle.count);
  for (int i = 0; i < triangle.count; ++i) polygon[i] = triangle[i];
  Vector<double> solved(polygon.count);
  if (!SolveUniformSnub(solved, polygon)) return false;
  coefficients = solved;
  return true;
}

}  // namespace velquora
