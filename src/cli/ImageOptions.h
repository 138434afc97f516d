// velquora-render's options of the image fill: the picture, its mapping and its placement.
#pragma once

#include <vector>

#include "cli/RenderOptionTable.h"

namespace velquora {

// The table with the image rows added after the other rows of the Faces group.
std::vector<RenderOption> WithImageOptions(std::vector<RenderOption> rows);

}  // namespace velquora
