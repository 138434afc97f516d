// The text of a tessellation file's JSON values, as every writer of its members makes it.
#pragma once

#include <QByteArray>

#include "geometry/Complex.h"

namespace velquora {

// The shortest text that reads back to the same double.
QByteArray NumberText(double value);
QByteArray IntText(int value);
// A string of the file's own words or "#rrggbb": nothing in them needs escaping.
QByteArray StringText(const QByteArray& text);
QByteArray BoolText(bool value);
QByteArray ListText(const double* values, int count);
// A point as [re, im].
QByteArray PairText(Point z);

}  // namespace velquora
