// velquora-render's value readers: integers in ranges, finite decimals, colours, sizes and choices.
#include "cli/ValueReaders.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "export/PictureRender.h"
#include "graphics/QtColor.h"
#include "scene/TruncationPresets.h"

namespace velquora {

namespace {

// from_chars takes no leading '+', which people type; one is allowed before a digit.
std::string_view WithoutPlus(std::string_view text) {
  // The last two tests leave "+-5" and "++5" whole, so the parser still refuses them; stripping
  // the plus blindly would let "+-5" pass as -5. A lone "+" is kept too and fails later as
  // malformed.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}

// kTooLarge means a well-formed number beyond long long on either side, so a hugely negative one
// counts as well. Callers can then complain about the range rather than the form.
enum class IntRead { kOk, kMalformed, kTooLarge };

// Base ten only, with the whole text consumed.
IntRead ReadInteger(std::string_view text, long long& out) {
  text = WithoutPlus(text);
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // This test comes before the range test because from_chars moves ptr past all the digits even
  // when they overflow: twenty nines followed by "x" are malformed, not too large.
  if (text.empty() || ptr != end) return IntRead::kMalformed;
  if (ec == std::errc::result_out_of_range) return IntRead::kTooLarge;
  if (ec != std::errc()) return IntRead::kMalformed;
  return IntRead::kOk;
}

// `digits` is a whole decimal number (sign removed) that from_chars found out of range:
// true when it is too small for a double rather than too large. That is when its
// leading digit stands below the units place, its exponent included.
bool IsUnderflow(std::string_view digits) {
  // For "1e-400" the exponent is -400 and the digits left are "1", whose place is 1; -400 < 0, so
  // it is an underflow. For "1e400" the test 400 < 0 fails, so it is too large.
  long long exponent = 0;
  const std::size_t e = digits.find_first_of("eE");
  if (e != std::string_view::npos) {
    // The exponent may carry its own plus, as in "1e+400", which from_chars would refuse for an
    // integer.
    const std::string_view text = WithoutPlus(digits.substr(e + 1));
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), exponent);
    // An exponent that overflows long long itself has no usable value, so its sign alone decides.
    if (ec == std::errc::result_out_of_range) return text.front() == '-';
    digits = digits.substr(0, e);
  }
  // Without a point, find gives npos and min puts the point after the last digit.
  const std::size_t point = std::min(digits.find('.'), digits.size());
  const std::size_t lead = digits.find_first_not_of("0.");
  // Only zeros in the digits: the value is zero whatever the exponent.
  if (lead == std::string_view::npos) return true;
  // The power of ten of the leading digit, plus one: 1 for "5", -2 for "0.005".
  const long long place = lead < point ? static_cast<long long>(point - lead)
                                       : -static_cast<long long>(lead - point - 1);
  // The number is below 1 exactly when exponent + place < 1. With "0.005" the place is -2, so
  // exponent 2 (0.5) passes and exponent 3 (5) does not.
  return exponent < 1 - place;
}

// Independent of the locale; bytes outside A..Z, those of UTF-8 sequences included, come back
// unchanged.
char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative, fall
    // below 0x20 and turn into question marks.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7F) ? '?' : c;
  }
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "'";
  out += OneLine(text);
  out += '\'';
  return out;
}

std::string Range(int lo, int hi) {
  return std::to_string(lo) + ".." + std::to_string(hi);
}

std::string Listed(const std::vector<std::string>& words, std::string_view last) {
  std::string out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    // No joiner precedes the first word, so a single word stands alone and an empty list gives an
    // empty string.
    if (k > 0) out += k + 1 == words.size() ? last : ", ";
    out += words[k];
  }
  return out;
}

// The output is written only on the two successful paths, a parsed value and an underflow to zero.
bool ReadFinite(std::string_view text, double& out) {
  text = WithoutPlus(text);
  const char* end = text.data() + text.size();
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || ptr != end) return false;
  // from_chars reports overflow and underflow with the same code and leaves value alone, so
  // IsUnderflow must tell them apart from the text.
  if (ec == std::errc::result_out_of_range) {
    const bool negative = text.front() == '-';
    if (!IsUnderflow(text.substr(negative ? 1 : 0))) return false;
    out = negative ? -0.0 : 0.0;
    return true;
  }
  // from_chars also accepts "inf" and "nan" without an error, hence the separate finiteness test.
  if (ec != std::errc() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

std::string ReadBoundedInt(std::string_view name, std::string_view text, int lo, int hi, int& out) {
  long long value = 0;
  switch (ReadInteger(text, value)) {
    case IntRead::kMalformed:
      return std::string(name) + ": " + Quoted(text) + " is not an integer";
    case IntRead::kTooLarge:
      return std::string(name) + ": " + Quoted(text) + " is outside " + Range(lo, hi);
    case IntRead::kOk:
      break;
  }
  // Compared as long long, so a value beyond int is still seen at its true size; narrowing is done
  // only after this test.
  if (value < lo || value > hi) {
    return std::string(name) + ": " + Quoted(text) + " is outside " + Range(lo, hi);
  }
  out = static_cast<int>(value);
  return {};
}

// The parts are views into text and live no longer than it does. They are filled even when the
// count is wrong, and empty pieces count: "640x" gives "640" and "".
bool SplitExactly(std::string_view text, char sep, std::size_t n,
                  std::vector<std::string_view>& parts) {
  parts.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? text.npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts.size() == n;
}

std::string ReadColor(std::string_view name, std::string_view text, Color& out) {
  const std::optional<Color> color = ColorFromHex(QString::fromUtf8(text.data(), text.size()));
  if (!color) return std::string(name) + ": " + Quoted(text) + " is not a colour #rrggbb";
  out = *color;
  return {};
}

std::string ReadTruncation(std::string_view name, std::string_view text, int& row) {
  // A full exact pass runs before the one ignoring case, so names differing only in case would
  // each find their own row. Row numbers come last, so a name always wins over a number.
  for (int r = 0; r < kTruncationPresetCount; ++r) {
    if (text == kTruncationNames[r]) {
      row = r;
      return {};
    }
  }
  for (int r = 0; r < kTruncationPresetCount; ++r) {
    if (EqualsIgnoringCase(text, kTruncationNames[r])) {
      row = r;
      return {};
    }
  }
  long long value = 0;
  if (ReadInteger(text, value) == IntRead::kOk && value >= 0 && value < kTruncationPresetCount) {
    row = static_cast<int>(value);
    return {};
  }
  return std::string(name) + ": " + Quoted(text) + " is neither a Truncation preset name (\"" +
         kTruncationNames[0] + "\" .. \"" + kTruncationNames[kTruncationPresetCount - 1] +
         "\") nor a row " + Range(0, kTruncationPresetCount - 1);
}

std::string ReadChoice(std::string_view name, std::string_view text, std::string_view off,
                       std::string_view on, bool& out) {
  // Both words are matched with their case, unlike preset names.
  if (text != off && text != on) {
    return std::string(name) + ": " + Quoted(text) + " must be " + std::string(off) + " or " +
           std::string(on);
  }
  out = text == on;
  return {};
}

std::string ReadPictureSize(std::string_view name, std::string_view text, int& width, int& height) {
  std::vector<std::string_view> parts;
  // A capital X anywhere makes it the separator, so the mixed "640x480X" splits into "640x480" and
  // "" and is refused as malformed.
  const char sep = text.find('X') != std::string_view::npos ? 'X' : 'x';
  if (!SplitExactly(text, sep, 2, parts)) {
    return std::string(name) + ": " + Quoted(text) + " is not of the form WxH";
  }
  long long w = 0;
  long long h = 0;
  const IntRead readW = ReadInteger(parts[0], w);
  const IntRead readH = ReadInteger(parts[1], h);
  // Form is judged on both sides before range, so an oversized width beside a non-number is
  // reported as a wrong form.
  if (readW == IntRead::kMalformed || readH == IntRead::kMalformed) {
    return std::string(name) + ": " + Quoted(text) + " is not of the form WxH";
  }
  // The picture limit of the software back-end; the other ranges are the controls'.
  if (readW == IntRead::kTooLarge || readH == IntRead::kTooLarge || w > kMaxPictureSide ||
      h > kMaxPictureSide || !PictureSizeValid(static_cast<int>(w), static_cast<int>(h))) {
    return std::string(name) + ": " + Quoted(text) + " needs width and height in " +
           Range(kMinPictureSide, kMaxPictureSide);
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return {};
}

}  // namespace velquora
