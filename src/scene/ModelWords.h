// The words of the Model setting in files and on the command line, both ways.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "scene/DrawSettings.h"

namespace velquora {

// The model whose word this is (kModelNames, exactly: lower case with hyphens).
inline std::optional<int> ModelFromWord(std::string_view word) {
  for (std::size_t k = 0; k < std::size(kModelNames); ++k) {
    if (word == kModelNames[k]) return static_cast<int>(k);
  }
  return std::nullopt;
}

// The model's word; a value outside the models is written as the Poincaré disk's, which
// is what the drawing falls back to.
inline const char* ModelWord(int model) {
  if (model < 0 || model >= static_cast<int>(std::size(kModelNames))) {
    return kModelNames[kPoincareModel];
  }
  return kModelNames[model];
}

// "a, b or c" of every word, each between the quotes given ("" or "\"").
inline std::string ModelWordList(std::string_view quote) {
  std::string out;
  const std::size_t n = std::size(kModelNames);
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) out += k + 1 == n ? " or " : ", ";
    out.append(quote).append(kModelNames[k]).append(quote);
  }
  return out;
}

}  // namespace velquora
