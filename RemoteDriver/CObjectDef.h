#pragma once

#include "drovna_global.h"

#include <QString>
#include <QVariant>

namespace quorvel::RemLib::RemoteDriver {

// Definition of one device object of the driver database.
class DROVNA_EXPORT CObjectDef
{
public:
    // Raw value bytes -> display text by a value definition; text is unchanged on failure.
    static int paraToStr(const QString &definition, const unsigned char *data, int dataLen,
                         QString &text, int *textLen = nullptr, bool appendUnit = false);
    // Display text -> raw value by a value definition.
    static int strToPara(const QString &input, const QString &definition, QVariant &value);
    // Unit text behind the type letter ("dB", "%", the byte 0x81 gives "Ohm").
    static QString unit(const QString &definition);
    // Digits after the last '.' of the definition.
    static int decimals(const QString &definition);
};

} // namespace quorvel::RemLib::RemoteDriver
