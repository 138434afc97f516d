// Integer parsing in the manner of atoi, without its undefined overflow.
#include "app/ControlText.h"

#include <QLocale>
#include <limits>

namespace velquora {

int IntegerValueOfText(const QString& text) {
  int i = 0;
  const int n = static_cast<int>(text.size());
  while (i < n && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  // Accumulated as a negative number so that the int minimum is reachable.
  constexpr long long kLowest = std::numeric_limits<int>::min();
  long long value = 0;
  for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 - (text[i].unicode() - u'0');
    if (value < kLowest) {
      value = kLowest;
      if (!negative) return std::numeric_limits<int>::max();
    }
  }
  if (negative) return static_cast<int>(value);
  return value < -std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                  : static_cast<int>(-value);
}

QString CoefficientText(double value) {
  QLocale locale;
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return locale.toString(value, 'g', 15);
}

}  // namespace velquora
