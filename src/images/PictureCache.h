// The pictures of image fills, read once and shared by every render that draws them.
#pragma once

#include <memory>

#include "images/MipPicture.h"
#include "scene/SceneImage.h"

namespace velquora {

// The mip levels of the scene image's picture, read on the first ask for its path and
// SHA-256 and kept for the next ones: a window redraws many frames, and a drag many
// more, from one scene's picture. None when the path is empty or the picture cannot be
// read (the failure is kept too while the file stays as it was, so that a broken file
// is not read again each frame, and one put back under its name is).
// The few pictures asked for last are kept; any thread may ask. The picture returned
// stays valid for as long as the caller holds it, whatever later asks drop.
std::shared_ptr<const MipPicture> CachedPicture(const SceneImage& image);

}  // namespace velquora
