#pragma once

#include "strund_global.h"

#include <QString>

// Process-wide defaults and small numeric helpers of the core library.
namespace quorvel::CoreLib {

// Qt date/time format patterns shared by the whole process.
STRUND_EXPORT extern QString g_defaultTimeFormat; // "hh:mm:ss"
STRUND_EXPORT extern QString g_defaultDateFormat; // "dd.MM.yyyy"
STRUND_EXPORT extern QString g_defaultDateTimeFormat; // "dd.MM.yyyy hh:mm:ss"

STRUND_EXPORT QString GetDefaultTimeFormat();
STRUND_EXPORT void SetDefaultTimeFormat(const QString &format);
STRUND_EXPORT QString GetDefaultDateFormat();
STRUND_EXPORT void SetDefaultDateFormat(const QString &format);
STRUND_EXPORT QString GetDefaultDateTimeFormat();
STRUND_EXPORT void SetDefaultDateTimeFormat(const QString &format);

// Library version 1.2.12: bugfix 12, minor 2, major 1.
STRUND_EXPORT void libVersion(int &bugfix, int &minor, int &major);

// value rounded to the nearest multiple of step, halves away from zero. A step that is
// not a positive finite number, or a value that is not finite, returns value unchanged;
// a quotient beyond the 32-bit range saturates.
STRUND_EXPORT double roundOnStep(double value, double step);

// Hash of the UTF-16 code units of text (28 bits); the empty text gives 0.
STRUND_EXPORT quint32 StringToHash(const QString &text);

// Decimal places of the binary value: 0.25 gives 2, 1.05 gives 52. NaN and infinity give 0.
STRUND_EXPORT int decimalCount(double value);

} // namespace quorvel::CoreLib
