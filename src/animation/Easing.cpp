// The easing curves and their words.
#include "animation/Easing.h"

#include <cmath>
#include <numbers>

namespace velquora {

std::string_view EasingWord(Easing easing) {
  return kEasingWords[static_cast<std::size_t>(easing)];
}

std::optional<Easing> EasingOfWord(std::string_view word) {
  for (std::size_t i = 0; i < kEasingWords.size(); ++i) {
    // The match is exact, case included, and the index found serves as the enum's value.
    if (kEasingWords[i] == word) return static_cast<Easing>(i);
  }
  return std::nullopt;
}

double Eased(Easing easing, double t) {
  switch (easing) {
    case Easing::kLinear:
      return t;
    case Easing::kEaseInOut:
      // Half a cosine wave, flipped and shifted into 0 .. 1: t = 0.25 gives about 0.146, t = 0.5
      // gives 0.5.
      return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
  }
  return t;
}

}  // namespace velquora
