// Reading a tessellation file's members: the reader's position and its checked, typed readers.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cstddef>

namespace velquora {

// The reader's position: the file's name for messages, the first failure and a warning.
struct Reading {
  QString name;
  QString error;
  QString warning;
  QString directory;  // where a picture's relative path starts

  // Read all the same, but not as written.
  void Warn(const QString& what) {
    warning +=
        (warning.isEmpty() ? QString() : QStringLiteral("\n")) + name + QStringLiteral(": ") + what;
  }

  bool Fail(const QString& field, const QString& rule) {
    error = field.isEmpty() ? QStringLiteral("%1: %2").arg(name, rule)
                            : QStringLiteral("%1: %2: %3").arg(name, field, rule);
    return false;
  }
};

// A number as the file writes it, for messages.
QString Shown(double value);
// A member's name in messages: "parent.key", or "key" at the top.
QString Path(const QString& parent, const char* key);

// Each reader leaves `out` alone when the key is missing, and fails with a message
// when the value is of the wrong type or out of range.
bool ReadInt(Reading& r, const QJsonObject& object, const QString& parent, const char* key, int lo,
             int hi, int& out);

bool ReadBool(Reading& r, const QJsonObject& object, const QString& parent, const char* key,
              bool& out);

// One of the words, as its index.
template <std::size_t N>
bool ReadChoice(Reading& r, const QJsonObject& object, const char* key,
                const char* const (&words)[N], int& out) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined()) return true;
  for (std::size_t k = 0; k < N; ++k) {
    if (value == QJsonValue(QLatin1String(words[k]))) {
      out = static_cast<int>(k);
      return true;
    }
  }
  // "a" or "b"; "a", "b" or "c".
  QString expected;
  for (std::size_t k = 0; k < N; ++k) {
    if (k > 0) expected += k + 1 == N ? QStringLiteral(" or ") : QStringLiteral(", ");
    expected += QLatin1Char('"') + QLatin1String(words[k]) + QLatin1Char('"');
  }
  return r.Fail(QString::fromLatin1(key), QStringLiteral("expected ") + expected);
}

// A member that is itself an object; a missing one reads as empty.
bool ReadObject(Reading& r, const QJsonObject& object, const char* key, QJsonObject& out);

// `count` numbers, all present; JSON itself has no infinities or NaN.
bool ReadNumbers(Reading& r, const QJsonObject& object, const QString& field, const char* key,
                 int count, double* out);

}  // namespace velquora
