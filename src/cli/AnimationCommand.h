// velquora-render's animation: a job's motion drawn frame by frame into its file.
#pragma once

#include <ostream>

#include "cli/RenderArguments.h"

namespace velquora {

// Writes the job's animation of `scene` (its coefficients settled) to the job's -o file; a
// failure is one line on `err`. With `progress`, a line on `err` rewritten after each frame:
// the frames done, frames per second and the time left. Returns the exit status.
//
// In velquora-render-animation this is the animation itself (AnimationCommand.cpp); in
// velquora-render it starts velquora-render-animation in its place with the same arguments
// (AnimationLaunch.cpp), which reads the line again, writes the --save-scene file again (the
// same bytes) and the animation, and leaves with its status.
int RunAnimationJob(const RenderJob& job, const Scene& scene, std::ostream& err, bool progress);

}  // namespace velquora
