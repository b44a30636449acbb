// The text of QString::number(value, 'g', precision), made without Qt's general conversion for
// the values lists show by the thousand.
#pragma once

#include <QtCore/QString>

// Exactly QString::number(value, 'g', precision). Finite non-zero values of a moderate size
// (about 1e-17 to 1e27 for six digits) with a precision of 1-15 are rounded and laid out here;
// every other value, and any whose rounding cannot be settled exactly here, goes to Qt.
QString FormatNumberG(double value, int precision);
