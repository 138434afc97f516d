// A motion of a scene written as an animation file: its frames drawn, encoded, and kept whole.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "animation/FrameLoop.h"
#include "animation/Motion.h"
#include "scene/Scene.h"
#include "animation/AnimationFormat.h"

namespace velquora {

// How the file is made besides its format: GIF's dithering, and the caller's watch and stop.
struct AnimationFileSteps {
  bool dither = true;  // GIF only: error diffusion on the palette, else the nearest colour
  FrameLoopSteps loop;
};

// Draws the motion's frames of the scene at width x height and writes them to `path` in
// `format`: one file made whole or not at all (a temporary renamed at the end), or for a
// sequence one file per frame, all of them removed when the sequence cannot be finished.
// Nothing on success or when the steps stopped it (no file is left then); otherwise the one
// message naming the file: the encoder's or the disk's reason, "a picture of W x H pixels
// cannot be made" when a frame cannot be drawn, or the out-of-memory message of a still.
std::optional<QString> WriteAnimationFile(const Scene& scene, const Motion& motion, int width,
                                          int height, AnimationFormat format, const QString& path,
                                          const AnimationFileSteps& steps = {});

}  // namespace velquora
