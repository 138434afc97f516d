// The eleven Wythoff coefficient presets behind the Truncation list, with their item texts.
#pragma once

namespace velquora {

inline constexpr int kTruncationPresetCount = 11;
// Row of the last preset, "Omnitruncated"; picking a point selects it.
inline constexpr int kOmnitruncatedRow = 10;

// Coefficient k belongs to triangle point k: the vertex, the edge midpoint, the face centre.
inline constexpr double TruncationPresets[kTruncationPresetCount][3] = {
    {1, 0, 0},     {0.75, 0.25, 0}, {0.5, 0.5, 0}, {0.25, 0.75, 0}, {0, 1, 0}, {0, 0.75, 0.25},
    {0, 0.5, 0.5}, {0, 0.25, 0.75}, {0, 0, 1},     {0.5, 0, 0.5},   {1, 1, 1}};

inline constexpr const char* kTruncationNames[kTruncationPresetCount] = {
    "Primal",      "[.75][.25][0]", "[.5][.5][0]", "[.25][.75][0]", "[0][1][0]",    "[0][.75][.25]",
    "[0][.5][.5]", "[0][.25][.75]", "Dual",        "Runcinated",    "Omnitruncated"};

}  // namespace velquora
