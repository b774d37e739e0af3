#include "CoreLibFunctions.h"

#include <cmath>
#include <limits>

namespace quorvel::CoreLib {

QString g_defaultTimeFormat = QStringLiteral("hh:mm:ss");
QString g_defaultDateFormat = QStringLiteral("dd.MM.yyyy");
QString g_defaultDateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");

QString GetDefaultTimeFormat()
{
    return g_defaultTimeFormat;
}

void SetDefaultTimeFormat(const QString &format)
{
    g_defaultTimeFormat = format;
}

QString GetDefaultDateFormat()
{
    return g_defaultDateFormat;
}

void SetDefaultDateFormat(const QString &format)
{
    g_defaultDateFormat = format;
}

QString GetDefaultDateTimeFormat()
{
    return g_defaultDateTimeFormat;
}

void SetDefaultDateTimeFormat(const QString &format)
{
    g_defaultDateTimeFormat = format;
}

void libVersion(int &bugfix, int &minor, int &major)
{
    bugfix = 12;
    minor = 2;
    major = 1;
}

double roundOnStep(double value, double step)
{
    if (!std::isfinite(value) || !std::isfinite(step) || step <= 0.0) {
        return value;
    }
    const double r = 1.0 / step;
    if (!std::isfinite(r)) {
        return value;
    }
    double x = value * r;
    x = x < 0 ? x - 0.5 : x + 0.5;
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    const qint32 n = x <= lowest ? std::numeric_limits<qint32>::min()
        : x >= highest           ? std::numeric_limits<qint32>::max()
                                 : qint32(x);
    return n / r;
}

quint32 StringToHash(const QString &text)
{
    quint32 h = 0;
    for (const QChar c : text) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xF0000000u) >> 23;
        h &= 0x0FFFFFFFu;
    }
    return h;
}

int decimalCount(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    double whole = 0.0;
    double fraction = std::modf(value, &whole);
    int count = 0;
    // Every step drops at least one fractional bit, so the loop ends for finite values.
    while (fraction != 0.0) {
        fraction = std::modf(fraction * 10.0, &whole);
        ++count;
    }
    return count;
}

} // namespace quorvel::CoreLib
