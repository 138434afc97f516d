// The views of a motion's frames.
#include "animation/Motion.h"

#include <cmath>

#include "tiling/FundamentalTriangle.h"

namespace velquora {

std::string_view MotionWord(MotionKind kind) {
  return kMotionWords[static_cast<std::size_t>(kind)];
}

std::optional<MotionKind> MotionOfWord(std::string_view word) {
  for (std::size_t i = 0; i < kMotionWords.size(); ++i) {
    if (kMotionWords[i] == word) return static_cast<MotionKind>(i);
  }
  return std::nullopt;
}

Isometry MotionView(const Motion& motion, const Scene& scene, double t) {
  const double s = Eased(motion.easing, t);
  switch (motion.kind) {
    case MotionKind::kTranslate: {
      // A point at hyperbolic distance d from the disk's centre has the Euclidean radius tanh(d /
      // 2), so a distance of 1 at s = 1 gives about 0.462. The radius stays below 1
      // mathematically, however long the motion.
      const double r = std::tanh(0.5 * s * motion.distance);
      const Point b{r * std::cos(motion.direction), r * std::sin(motion.direction)};
      return Compose(Translation(b), scene.view);
    }
    case MotionKind::kRotate:
      return Compose(Rotation(s * motion.angle), scene.view);
    case MotionKind::kLoop:
      // A pair without a tiling has no symmetry to follow: the view stays.
      if (!IsHyperbolicPair(scene.p, scene.q)) return scene.view;
      // The step stands to the right of the start view, so it acts in the tiling's frame before
      // the view does. Settling the product lets both ends of the loop, which differ by a group
      // element, arrive at the same view up to rounding.
      return SettledView(Compose(LoopStartView(scene.view, scene.p, scene.q, motion.loopSymmetry),
                                 LoopStep(scene.p, scene.q, motion.loopSymmetry, s)),
                         scene.p, scene.q);
  }
  return scene.view;
}

Isometry FrameView(const Motion& motion, const Scene& scene, int frame) {
  // A count of zero or less is taken as 1, which keeps the division below defined.
  const int frames = motion.frames > 0 ? motion.frames : 1;
  return MotionView(motion, scene, static_cast<double>(frame) / frames);
}

Scene FrameScene(const Motion& motion, const Scene& scene, int frame) {
  Scene moved = scene;
  moved.view = FrameView(motion, scene, frame);
  return moved;
}

}  // namespace velquora
