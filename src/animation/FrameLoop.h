// The frame loop: a motion's frames drawn one after another, encoded beside the drawing.
#pragma once

#include <QString>
#include <functional>

#include "animation/FrameSink.h"
#include "animation/Motion.h"
#include "scene/Scene.h"
#include "tiling/RenderTessellation.h"

namespace velquora {

// Frames drawn but not yet encoded, at most: enough that the drawing need not wait for
// each frame's encoding and the encoder not for each drawing, and few, as each is a whole
// picture in memory.
inline constexpr int kFramesInFlight = 3;

// What a caller may watch or stop; every member may be left empty.
struct FrameLoopSteps {
  // Asked while each frame is drawn, as RenderPicture asks it; false stops the frame.
  const RenderProgress* progress = nullptr;
  // Called on the drawing thread once `done` of `total` frames are drawn and handed to the
  // encoder; false stops the loop.
  std::function<bool(int done, int total)> frameDrawn;
};

struct FrameLoopResult {
  enum class Outcome { kDone, kStopped, kDrawFailed, kSinkFailed };
  Outcome outcome = Outcome::kDone;
  QString why;                  // the sink's reason for kSinkFailed
  double drawingSeconds = 0.0;  // spent drawing frames, not waiting for the encoder
};

// Draws frames 0 .. motion.frames - 1 of the motion through RenderPicture (each on every
// thread of the drawing pool, as a still is) at width x height, and hands them in order to
// `sink` on an encoder thread of its own through a queue of kFramesInFlight; finishes the
// sink when every frame went in. A frame that cannot be drawn (its size, memory) ends the
// loop with kDrawFailed, a stop with kStopped; the sink is then left unfinished.
FrameLoopResult RunFrameLoop(const Scene& scene, const Motion& motion, int width, int height,
                             FrameSink& sink, const FrameLoopSteps& steps = {});

}  // namespace velquora
