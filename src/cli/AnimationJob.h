// What velquora-render's --animate asks for besides the picture: the motion and its file.
#pragma once

#include "animation/Motion.h"
#include "animation/AnimationFormat.h"

namespace velquora {

// The animation of one batch render; `requested` is false unless --animate was given.
struct AnimationJob {
  bool requested = false;
  Motion motion;
  AnimationFormat format = AnimationFormat::kMp4;
  bool dither = true;
};

}  // namespace velquora
