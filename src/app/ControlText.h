// How the controls window reads integers from its boxes and writes coefficients into them.
#pragma once

#include <QString>

namespace velquora {

// Optional leading white space and sign, then decimal digits up to the first other
// character; no leading digits give 0. Values beyond int saturate at its limits.
int IntegerValueOfText(const QString& text);

// General format with at most 15 significant digits, no trailing zeros, the user's
// decimal separator and no group separators: 1 -> "1", 0.75 -> "0.75".
QString CoefficientText(double value);

}  // namespace velquora
