// The renderers a scene can be drawn by, and the words files and the command line use for them.
#pragma once

#include <optional>
#include <string_view>

namespace velquora {

// The values of Scene::renderer: the lines around the view up to the vertex budget (the
// program's first renderer and the default), or every pixel on its own, to the rim.
inline constexpr int kLinesRenderer = 0;
inline constexpr int kPixelsRenderer = 1;

// By value; a file writes the field only when it is not "lines".
inline constexpr const char* kRendererNames[] = {"lines", "pixels"};

inline std::optional<int> RendererFromWord(std::string_view word) {
  for (int k = kLinesRenderer; k <= kPixelsRenderer; ++k) {
    if (word == kRendererNames[k]) return k;
  }
  return std::nullopt;
}

}  // namespace velquora
