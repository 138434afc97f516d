// A motion of the view: a one-parameter family of disk isometries played over a number of frames.
#pragma once

#include <array>
#include <numbers>
#include <optional>
#include <string_view>

#include "animation/Easing.h"
#include "animation/LoopSymmetry.h"
#include "geometry/Isometry.h"
#include "scene/Scene.h"

namespace velquora {

// A translation through the picture's centre, a turn about it, or a loop along a
// symmetry of the tiling that ends where it began.
enum class MotionKind { kTranslate, kRotate, kLoop };

// The command line's words, in the order of the enum.
inline constexpr std::array<std::string_view, 3> kMotionWords = {"translate", "rotate", "loop"};

std::string_view MotionWord(MotionKind kind);
std::optional<MotionKind> MotionOfWord(std::string_view word);

// The frames of an animation and their rate, which make its duration (frames / fps).
inline constexpr int kMinFrames = 1;
inline constexpr int kMaxFrames = 100000;
inline constexpr int kMinFramesPerSecond = 1;
inline constexpr int kMaxFramesPerSecond = 240;

// The largest amounts a motion takes: beyond them a frame's step is no longer a motion one
// can follow.
inline constexpr double kMaxMotionDistance = 100.0;  // hyperbolic
inline constexpr double kMaxMotionDegrees = 36000.0;

// What a motion moves by, each in its own unit; the unused ones are ignored.
struct Motion {
  MotionKind kind = MotionKind::kLoop;
  double direction = 0.0;  // radians, the translation's direction in the picture (y up)
  double distance = 1.0;   // hyperbolic, the translation's length
  double angle = 2.0 * std::numbers::pi;  // radians, the rotation's turn: a whole one
  LoopSymmetry loopSymmetry = LoopSymmetry::kEdge;
  Easing easing = Easing::kLinear;
  int frames = 48;
  int framesPerSecond = 24;
};

// The view of `scene` at progress t (0 at the first frame, 1 one frame past the last),
// eased. A translation or a turn is applied after the scene's view, in the picture; a loop
// moves the tiling's frame, from the start LoopStartView gives, so that at t = 1 the view
// is that start times an element of the tiling's group and shows frame 0's picture.
Isometry MotionView(const Motion& motion, const Scene& scene, double t);

// The view of frame k (k / frames through the motion); k = frames is one past the last.
Isometry FrameView(const Motion& motion, const Scene& scene, int frame);

// The scene of frame k: the scene with FrameView as its view.
Scene FrameScene(const Motion& motion, const Scene& scene, int frame);

}  // namespace velquora
