// File names between bytes and QString: UTF-8 where the bytes are UTF-8, escaped bytes elsewhere.
#include "platform/FileName.h"

#include <cstdint>
#include <optional>

namespace velquora {
namespace {

// Where the escaped bytes 0x80..0xFF sit among the lone low surrogates.
constexpr char16_t kEscapeBase = 0xDC00;
// Only bytes from 0x80 up need escaping, since a lower byte always decodes by itself.
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

struct CodePoint {
  char32_t value;
  int length;  // bytes taken
};

// The code point that starts `bytes[at]` when it is well-formed UTF-8: the shortest form, no
// surrogate, nothing past U+10FFFF (the rules of RFC 3629, as Qt's decoder keeps them).
std::optional<CodePoint> ReadUtf8(QByteArrayView bytes, qsizetype at) {
  // Through unsigned, because a plain char may be signed and 0xC3 would then compare as below
  // 0x80.
  const auto byte = [&](qsizetype k) { return static_cast<std::uint8_t>(bytes[k]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) return CodePoint{lead, 1};
  int length = 0;
  char32_t value = 0;
  // The least value that needs this length; anything lower is an overlong form, as C0 80 would be
  // for 0.
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // Checked before the loop, which would otherwise read past the end of a name cut off
  // mid-sequence.
  if (at + length > bytes.size()) return std::nullopt;
  for (int k = 1; k < length; ++k) {
    const std::uint8_t next = byte(at + k);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  // Refusing surrogates keeps escapes unambiguous: ED B2 80 would decode to U+DC80, the escape of
  // the byte 80, so its three bytes are escaped singly instead.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return CodePoint{value, length};
}

// Expects no surrogate, which it would encode as three bytes; FileNameBytes sorts them out first.
// U+20AC becomes E2 82 AC.
void AppendUtf8(QByteArray& out, char32_t value) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | (value >> 6));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | (value >> 12));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (value >> 18));
    out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

}  // namespace

QString FileNameFromBytes(QByteArrayView bytes) {
  QString name;
  name.reserve(bytes.size());
  for (qsizetype at = 0; at < bytes.size();) {
    if (const std::optional<CodePoint> point = ReadUtf8(bytes, at)) {
      name += QString::fromUcs4(&point->value, 1);
      at += point->length;
    } else {
      // Only the one byte is given up and decoding resumes at the next: E2 82 41 becomes U+DCE2,
      // U+DC82, 'A'.
      name += QChar(static_cast<char16_t>(kEscapeBase + static_cast<std::uint8_t>(bytes[at])));
      ++at;
    }
  }
  return name;
}

QByteArray FileNameBytes(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  for (qsizetype at = 0; at < name.size(); ++at) {
    const char16_t unit = name[at].unicode();
    // Pairs must be tested before escapes, as their second half can lie in the escape range:
    // U+1F480 is D83D DC80, and its DC80 alone would turn into the byte 80.
    if (QChar::isHighSurrogate(unit) && at + 1 < name.size() &&
        QChar::isLowSurrogate(name[at + 1].unicode())) {
      AppendUtf8(bytes, QChar::surrogateToUcs4(unit, name[at + 1].unicode()));
      ++at;
    } else if (unit >= kFirstEscape && unit <= kLastEscape) {
      // Undoes the escape: 0xDCE9 - 0xDC00 gives the byte E9.
      bytes += static_cast<char>(unit - kEscapeBase);
    } else if (QChar::isSurrogate(unit)) {
      bytes += '?';
    } else {
      AppendUtf8(bytes, unit);
    }
  }
  return bytes;
}

}  // namespace velquora
