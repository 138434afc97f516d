// velquora-render's value readers: integers in ranges, finite decimals, colours, sizes and choices.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"

namespace velquora {

// The readers named `Read...` returning a string give an empty one on success and
// otherwise the one error line, "NAME: 'text' ..." for an option shown as `name`; their
// output is left untouched on failure.

// User text goes into the one error line; control characters would break it apart.
std::string OneLine(std::string_view text);
// The text in single quotes, made one line.
std::string Quoted(std::string_view text);
// "lo..hi".
std::string Range(int lo, int hi);
// The words as one list, "a, b or c": `last` joins the last two (" or ", ", or "), ", " the others.
std::string Listed(const std::vector<std::string>& words, std::string_view last);

// The whole text must be one decimal number; NaN and the infinities are refused, and
// so are numbers beyond the largest double. A number too small for a double (1e-400)
// is a zero of its sign. One '+' may stand before a digit.
bool ReadFinite(std::string_view text, double& out);

// A whole decimal number in lo..hi.
std::string ReadBoundedInt(std::string_view name, std::string_view text, int lo, int hi, int& out);

// Splits "a<sep>b<sep>..." into exactly `n` parts.
bool SplitExactly(std::string_view text, char sep, std::size_t n,
                  std::vector<std::string_view>& parts);

// Exactly "#rrggbb".
std::string ReadColor(std::string_view name, std::string_view text, Color& out);

// A Truncation preset by name (exact, else ignoring ASCII case) or by row.
std::string ReadTruncation(std::string_view name, std::string_view text, int& row);

// One of two words: `out` is whether it was `on`.
std::string ReadChoice(std::string_view name, std::string_view text, std::string_view off,
                       std::string_view on, bool& out);

// "WxH" (or "WXH"), each side within the picture limits.
std::string ReadPictureSize(std::string_view name, std::string_view text, int& width, int& height);

}  // namespace velquora
