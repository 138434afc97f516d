// How a motion's progress runs through its frames: evenly, or slow at both ends.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velquora {

enum class Easing { kLinear, kEaseInOut };

// The words of the choices, in the order of the enum: the command line's values and the
// dialog's list items alike.
inline constexpr std::array<std::string_view, 2> kEasingWords = {"linear", "ease-in-out"};

std::string_view EasingWord(Easing easing);
std::optional<Easing> EasingOfWord(std::string_view word);

// The eased progress at t in [0, 1]: t itself, or (1 - cos(pi t)) / 2, whose speed is zero
// at both ends. Both keep 0 at 0 and 1 at 1, so a loop still closes.
double Eased(Easing easing, double t);

}  // namespace velquora
