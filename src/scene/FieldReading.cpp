// Reading a tessellation file's members: the typed readers and their messages.
#include "scene/FieldReading.h"

#include <QJsonArray>
#include <cmath>

#include "scene/JsonText.h"

namespace velquora {

// Turns single JSON members into typed values for the reader of a tessellation file. The integer,
// boolean and object readers look up their key, return true with the caller's default in place
// when it is absent, and otherwise check the type before the value. A failure goes through
// Reading::Fail, whose false result lets callers chain readers with || and stop at the first
// message.
QString Shown(double value) {
  return QString::fromLatin1(NumberText(value));
}

QString Path(const QString& parent, const char* key) {
  return parent.isEmpty() ? QString::fromLatin1(key) : parent + u'.' + QString::fromLatin1(key);
}

bool ReadInt(Reading& r, const QJsonObject& object, const QString& parent, const char* key, int lo,
             int hi, int& out) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined()) return true;
  const QString field = Path(parent, key);
  if (!value.isDouble()) return r.Fail(field, QStringLiteral("expected an integer"));
  const double d = value.toDouble();
  // A whole number written as 7.0 passes; 7.5 is refused.
  if (std::trunc(d) != d) return r.Fail(field, Shown(d) + QStringLiteral(" is not an integer"));
  // Tested on the double, since casting a value such as 1e20 to int would be undefined.
  if (d < lo || d > hi) {
    return r.Fail(field, QStringLiteral("%1 is outside %2..%3").arg(Shown(d)).arg(lo).arg(hi));
  }
  out = static_cast<int>(d);
  return true;
}

bool ReadBool(Reading& r, const QJsonObject& object, const QString& parent, const char* key,
              bool& out) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined()) return true;
  if (!value.isBool()) return r.Fail(Path(parent, key), QStringLiteral("expected true or false"));
  out = value.toBool();
  return true;
}

bool ReadObject(Reading& r, const QJsonObject& object, const char* key, QJsonObject& out) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (value.isUndefined()) return true;
  if (!value.isObject())
    return r.Fail(QString::fromLatin1(key), QStringLiteral("expected an object"));
  out = value.toObject();
  return true;
}

// Unlike the readers above, this one fails on a missing key, because an undefined value is no
// array; for an optional list, test for the key first.
bool ReadNumbers(Reading& r, const QJsonObject& object, const QString& field, const char* key,
                 int count, double* out) {
  const QJsonValue value = object.value(QLatin1String(key));
  const QJsonArray array = value.toArray();
  bool numbers = value.isArray() && array.size() == count;
  for (int k = 0; numbers && k < count; ++k) numbers = array[k].isDouble();
  if (!numbers) return r.Fail(field, QStringLiteral("expected %1 numbers").arg(count));
  // Copied only once every element has passed, so a failure leaves `out` as it was.
  for (int k = 0; k < count; ++k) out[k] = array[k].toDouble();
  return true;
}

}  // namespace velquora
