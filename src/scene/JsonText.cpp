// The text of a tessellation file's JSON values.
#include "scene/JsonText.h"

#include <charconv>

namespace velquora {

// Formats numbers, words, flags and lists as JSON fragments for the writers to join; lists and
// points go through NumberText and share its round-trip form.
QByteArray NumberText(double value) {
  // The shortest form of a double needs at most 24 characters, so the conversion cannot run out of
  // room.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QByteArray(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QByteArray IntText(int value) {
  return QByteArray::number(value);
}

QByteArray StringText(const QByteArray& text) {
  return '"' + text + '"';
}

QByteArray BoolText(bool value) {
  return value ? "true" : "false";
}

QByteArray ListText(const double* values, int count) {
  QByteArray out = "[";
  for (int k = 0; k < count; ++k) out += (k > 0 ? ", " : "") + NumberText(values[k]);
  return out + ']';
}

QByteArray PairText(Point z) {
  const double values[2] = {z.re, z.im};
  return ListText(values, 2);
}

}  // namespace velquora
