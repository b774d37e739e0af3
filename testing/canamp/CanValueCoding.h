#pragma once

#include "AmpModel.h"

#include <QByteArray>
#include <QString>

namespace quorvel::Testing {

// Values of a CAN object as the device holds them: numbers scaled by the format's decimals
// as a power of ten, in the object's length, most significant byte first, two's complement
// for objects with values below zero; texts in the device's coding (0x81 the Ohm sign), zero-padded.
namespace CanValueCoding {
QByteArray encode(const AmpObject &object, const QString &text, bool *ok = nullptr);
QString decode(const AmpObject &object, const QByteArray &bytes);
} // namespace CanValueCoding

} // namespace quorvel::Testing
