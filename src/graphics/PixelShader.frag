// The per-pixel renderer on the graphics card: each fragment shaded as the software renderer shades a pixel.
//
// The same steps as src/pixels (PixelShading.cpp): model point, Poincaré-disk point, the view's
// inverse, the fold into the fundamental triangle, then the face and the figures' distances, the
// rim fading into the average. Floats throughout: the fold keeps a point's error at about a
// float's step times the pixels per unit however far it goes, and where a pixel's scale makes
// the triangle small, float and double alike give way to the average. The version line and
// the constants shared with C++ come first, from PixelShaderData::Prelude. Minkowski vectors
// are (t, x, y); colours 0 to 255 per channel; a Möbius map is (a, b) in a vec4, applied to
// conj(z) when its flag says so.

uniform vec4 uPlacement;  // pixel = world * scale + offset: scaleX, scaleY, offsetX, offsetY
uniform float uHeight;    // of the picture, in pixels: gl_FragCoord counts rows from the bottom
uniform int uModel;
uniform float uPixelsPerUnit;
uniform float uHalfWidth;
uniform bool uAntialias;
uniform vec3 uBackground;
uniform vec3 uBoundaryColour;
uniform bool uBoundary;
uniform bool uSchwarzTriangle;
uniform bool uTiling;
uniform vec4 uInverseView;
uniform bool uInverseViewReversed;
uniform vec4 uFoldLines;   // the direction of CV, the turn of the reflection in it
uniform vec2 uFoldCircle;  // MC: centre on the real axis, radius squared
uniform float uTriangleSize;
uniform int uFaceMode;
uniform vec3 uFaceColours[kFaceKinds];
uniform vec3 uFaceAverage;
uniform vec3 uFaceLines[kFaceLines];  // toward V on VM, toward C on MC, toward V and C on CV
uniform vec3 uHands[2 * kHandSides];  // per hand: around V (two sides), around its centre (two)
uniform int uSnubParity;
uniform vec4 uHalfTurn;
uniform bool uHalfTurnReversed;
uniform int uFigureCount;
uniform vec3 uFigureColours[kFigures];
uniform float uFigureDensities[kFigures];
uniform ivec2 uFigureRows[2 * kFigures];
uniform ivec2 uSchwarzRows;
uniform sampler2D uSegments;

vec2 Mul(vec2 a, vec2 b) {
  return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x);
}

vec2 Div(vec2 a, vec2 b) {
  return vec2(a.x * b.x + a.y * b.y, a.y * b.x - a.x * b.y) / dot(b, b);
}

vec2 Conj(vec2 a) {
  return vec2(a.x, -a.y);
}

vec2 Apply(vec4 m, bool reversed, vec2 z) {
  vec2 w = reversed ? Conj(z) : z;
  return Div(Mul(m.xy, w) + m.zw, Mul(Mul(Conj(m.zw), m.xy), w) + vec2(1.0, 0.0));
}

float MDot(vec3 a, vec3 b) {
  return -a.x * b.x + a.y * b.y + a.z * b.z;
}

vec3 Lift(vec2 z) {
  float s = dot(z, z);
  float f = 1.0 / (1.0 - s);
  return vec3((1.0 + s) * f, 2.0 * z * f);
}

// The model: the Poincaré-disk point shown at a point of the model's disk, and the Jacobian
// (rows: (J00, J01), (J10, J11)) of the map from the Poincaré disk to the model there. A new
// model is one more case here; everything below is Poincaré-disk geometry.
bool ModelToDisk(vec2 world, out vec2 disk, out vec4 jacobian) {
  float s = dot(world, world);
  if (!(s < 1.0)) return false;
  if (uModel != kKleinModel) {
    disk = world;
    jacobian = vec4(1.0, 0.0, 0.0, 1.0);
    return true;
  }
  // The inverse of k = 2 z / (1 + |z|^2); J = f I - h z z^T, f = 2 / (1 + |z|^2),
  // h = 4 / (1 + |z|^2)^2.
  disk = world / (1.0 + sqrt(1.0 - s));
  float n = 1.0 + dot(disk, disk);
  float f = 2.0 / n;
  float h = 4.0 / (n * n);
  jacobian = vec4(f - h * disk.x * disk.x, -h * disk.x * disk.y, -h * disk.y * disk.x,
                  f - h * disk.y * disk.y);
  return true;
}

// How far the model stretches a distance that grows fastest along u: 1 / |J^-T u|, u a unit.
float Stretch(vec4 j, vec2 u) {
  float determinant = j.x * j.w - j.y * j.z;
  vec2 unit = normalize(u);
  vec2 adjugate = vec2(j.w * unit.x - j.z * unit.y, -j.y * unit.x + j.x * unit.y);
  return abs(determinant) / length(adjugate);
}

// J's least singular value: |det J| over the largest, which keeps its digits at the rim.
float LeastStretch(vec4 j) {
  float determinant = j.x * j.w - j.y * j.z;
  float trace = dot(j, j);
  float largest = sqrt(0.5 * (trace + sqrt(max(trace * trace - 4.0 * determinant * determinant, 0.0))));
  return abs(determinant) / largest;
}

struct SegmentReach {
  float distance;
  vec3 toward;
};

// The distance between two points of the sheet from their chord, 2 asinh(|X - A| / 2), which
// keeps the digits that acosh(-<X, A>) loses near 1.
float PointDistance(vec3 x, vec3 a) {
  vec3 d = x - a;
  return 2.0 * asinh(0.5 * sqrt(max(MDot(d, d), 0.0)));
}

SegmentReach Reach(int row, vec3 x) {
  vec4 a = texelFetch(uSegments, ivec2(0, row), 0);
  if (a.w > 0.5 || MDot(x, texelFetch(uSegments, ivec2(3, row), 0).xyz) < 0.0) {
    return SegmentReach(PointDistance(x, a.xyz), a.xyz);
  }
  vec3 b = texelFetch(uSegments, ivec2(1, row), 0).xyz;
  if (MDot(x, texelFetch(uSegments, ivec2(4, row), 0).xyz) < 0.0) {
    return SegmentReach(PointDistance(x, b), b);
  }
  vec3 normal = texelFetch(uSegments, ivec2(2, row), 0).xyz;
  return SegmentReach(asinh(abs(MDot(x, normal))), normal);
}

SegmentReach Nearest(ivec2 rows, vec3 x) {
  SegmentReach best = SegmentReach(3.0e38, vec3(0.0));
  for (int k = 0; k < rows.y; ++k) {
    SegmentReach reach = Reach(rows.x + k, x);
    if (reach.distance < best.distance) best = reach;
  }
  return best;
}

// The disk direction at the lift `lifted` in which a reach's nearest point lies.
vec2 ReachDirection(vec3 lifted, SegmentReach reach) {
  vec3 v = reach.toward + MDot(lifted, reach.toward) * lifted;
  float d = 1.0 + lifted.x;
  return v.yz / d - lifted.yz * v.x / (d * d);
}

float Coverage(float distance) {
  if (!uAntialias) return distance <= uHalfWidth ? 1.0 : 0.0;
  return clamp(uHalfWidth + 0.5 - distance, 0.0, 1.0);
}

float CoveredReach() {
  return uAntialias ? uHalfWidth + 0.5 : uHalfWidth;
}

vec3 Over(vec3 shade, vec3 colour, float coverage) {
  return coverage > 0.0 ? shade + (colour - shade) * coverage : shade;
}

// A pixel: its disk point, the model's Jacobian there, its scale (pixels per hyperbolic unit
// before the model, and the least after it), and the map of short steps back from where the
// view's inverse and the fold took the point: u -> factor * u, conjugated when `conjugate`.
struct PixelPoint {
  vec2 disk;
  vec4 jacobian;
  float scale;
  float leastScale;
  vec2 factor;
  bool conjugate;
};

float PixelDistance(PixelPoint at, vec3 lifted, SegmentReach reach) {
  float least = reach.distance * at.leastScale;
  // A model whose Jacobian is a multiple of the identity stretches every direction alike.
  bool conformal = at.jacobian.y == 0.0 && at.jacobian.z == 0.0 && at.jacobian.x == at.jacobian.w;
  if (conformal || least > CoveredReach()) return least;
  vec2 direction = Div(ReachDirection(lifted, reach), at.factor);
  if (at.conjugate) direction = Conj(direction);
  if (direction == vec2(0.0)) return least;
  return reach.distance * at.scale * Stretch(at.jacobian, direction);
}

bool Inside(vec2 z) {
  vec2 d = vec2(z.x - uFoldCircle.x, z.y);
  return z.y >= 0.0 && uFoldLines.y * z.x - uFoldLines.x * z.y >= 0.0 &&
         dot(d, d) >= uFoldCircle.y;
}

// Reflects z in the first side it lies outside of until it lies inside all three, counting
// the reflections and composing their derivative: false when kMaxReflections are not enough.
bool Fold(inout vec2 z, out int reflections, out vec2 derivative) {
  derivative = vec2(1.0, 0.0);
  for (int n = 0; n <= kMaxReflections; ++n) {
    vec2 a;
    vec2 d = vec2(z.x - uFoldCircle.x, z.y);
    if (z.y < 0.0) {
      a = vec2(1.0, 0.0);
      z = Conj(z);
    } else if (uFoldLines.y * z.x - uFoldLines.x * z.y < 0.0) {
      a = uFoldLines.zw;
      z = Mul(uFoldLines.zw, Conj(z));
    } else if (dot(d, d) < uFoldCircle.y) {
      vec2 c = Conj(d);
      a = Div(vec2(-uFoldCircle.y, 0.0), Mul(c, c));
      z = vec2(uFoldCircle.x, 0.0) + Div(vec2(uFoldCircle.y, 0.0), c);
    } else {
      reflections = n;
      return true;
    }
    derivative = Mul(a, Conj(derivative));
  }
  return false;
}

bool Holds(int first, vec3 x) {
  return MDot(x, uHands[first]) > 0.0 && MDot(x, uHands[first + 1]) > 0.0;
}

int FaceAt(vec3 x, vec2 disk, bool odd) {
  if (uFaceMode == kTriangleFaces) return odd ? kEdgeFace : kVertexFace;
  if (uFaceMode == kSnubFaces) {
    int hand = kHandSides * ((uSnubParity + (odd ? 1 : 0)) % 2);
    vec3 turned = Lift(Apply(uHalfTurn, uHalfTurnReversed, disk));
    if (Holds(hand, x) || Holds(hand, turned)) return kVertexFace;
    if (Holds(hand + 2, x) || Holds(hand + 2, turned)) return kCentreFace;
    return kSnubTriangleFace;
  }
  if (MDot(x, uFaceLines[0]) > 0.0 && MDot(x, uFaceLines[2]) > 0.0) return kVertexFace;
  if (MDot(x, uFaceLines[1]) > 0.0 && MDot(x, uFaceLines[3]) > 0.0) return kCentreFace;
  return kEdgeFace;
}

// The faces' average under each figure's share of the area, at the scale.
vec3 FarShade(float scale) {
  vec3 shade = uFaceMode != kNoFaces ? uFaceAverage : uBackground;
  float lineWidth = 2.0 * uHalfWidth / scale;
  for (int k = 0; k < uFigureCount; ++k) {
    shade = Over(shade, uFigureColours[k], min(1.0, uFigureDensities[k] * lineWidth));
  }
  return shade;
}

vec3 SampleShade(PixelPoint at, vec2 folded, bool odd) {
  vec3 lifted = Lift(folded);
  vec3 shade = uFaceMode != kNoFaces ? uFaceColours[FaceAt(lifted, folded, odd)] : uBackground;
  for (int k = 0; k < uFigureCount; ++k) {
    SegmentReach reach = Nearest(uFigureRows[2 * k + (odd ? 1 : 0)], lifted);
    shade = Over(shade, uFigureColours[k], Coverage(PixelDistance(at, lifted, reach)));
  }
  return shade;
}

vec3 ShadeTiling(vec2 disk, vec4 jacobian) {
  float s = dot(disk, disk);
  PixelPoint at;
  at.disk = disk;
  at.jacobian = jacobian;
  at.scale = uPixelsPerUnit * (1.0 - s) * 0.5;
  at.leastScale = at.scale * LeastStretch(jacobian);
  // The view's inverse, with the factor of its derivative a (1 - |b|^2) / (c w + 1)^2.
  vec2 w = uInverseViewReversed ? Conj(disk) : disk;
  vec2 d = Mul(Mul(Conj(uInverseView.zw), uInverseView.xy), w) + vec2(1.0, 0.0);
  vec2 viewFactor = Div(uInverseView.xy * (1.0 - dot(uInverseView.zw, uInverseView.zw)), Mul(d, d));
  vec2 unfolded = Apply(uInverseView, uInverseViewReversed, disk);
  float across = at.leastScale * uTriangleSize;
  vec3 shade;
  vec2 folded = unfolded;
  int reflections;
  vec2 derivative;
  if (across < kFoldBound || !Fold(folded, reflections, derivative)) {
    shade = FarShade(at.leastScale);
  } else {
    bool odd = (reflections % 2) != 0;
    at.factor = Mul(derivative, odd ? Conj(viewFactor) : viewFactor);
    at.conjugate = uInverseViewReversed != odd;
    shade = SampleShade(at, folded, odd);
    if (across < kSharpTriangle) {
      float u = log(across / kFoldBound) / log(kSharpTriangle / kFoldBound);
      vec3 far = FarShade(at.leastScale);
      shade = far + (shade - far) * (u * u * u);
    }
  }
  if (uSchwarzTriangle) {
    // Outlined under the view in white, its inside flood-filled, as the lines renderer draws it.
    if (Inside(unfolded)) shade = Over(shade, kFloodFillColour, 1.0);
    at.factor = viewFactor;
    at.conjugate = uInverseViewReversed;
    vec3 lifted = Lift(unfolded);
    float nearest = 3.0e38;
    for (int k = 0; k < uSchwarzRows.y; ++k) {
      nearest = min(nearest, PixelDistance(at, lifted, Reach(uSchwarzRows.x + k, lifted)));
    }
    shade = Over(shade, kSchwarzOutlineColour, Coverage(nearest));
  }
  return shade;
}

void main() {
  // The pixel's centre, a little up and left as the software renderer takes it; the offset
  // goes in after the picture's offset, where a float still holds it.
  vec2 pixel = vec2(gl_FragCoord.x, uHeight - gl_FragCoord.y);
  vec2 world = (pixel - uPlacement.zw - vec2(kCentreOffset)) / uPlacement.xy;
  vec3 shade = uBackground;
  vec2 disk;
  vec4 jacobian;
  if (uTiling && ModelToDisk(world, disk, jacobian)) shade = ShadeTiling(disk, jacobian);
  if (uBoundary) {
    // The unit circle is the same in every model.
    shade = Over(shade, uBoundaryColour, Coverage(abs(length(world) - 1.0) * uPixelsPerUnit));
  }
  gl_FragColor = vec4(floor(clamp(shade, 0.0, 255.0) + 0.5) / 255.0, 1.0);
}
