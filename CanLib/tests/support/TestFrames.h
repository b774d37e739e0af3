#pragma once

#include "CCanRxMessage.h"
#include "CCanTxMessage.h"

#include <QByteArray>

// Frames of the device-layer tests written as hexadecimal text.
namespace TestFrames {

// A received frame with the given data bytes, identifier and interface channel.
inline quorvel::Carnit::CCanRxMessage rx(const QByteArray &hex, quint16 canId = 0, quint8 ifc = 0)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    quorvel::Carnit::CCanRxMessage m;
    m.canId = canId;
    m.ifcChannel = quorvel::Carnit::IfcChannel(ifc);
    m.setData(0, unsigned(bytes.size()),
              reinterpret_cast<const unsigned char *>(bytes.constData()));
    return m;
}

// The data bytes of a frame as hexadecimal text.
inline QByteArray hexOf(const quorvel::Carnit::CCanMessage &m)
{
    return QByteArray(reinterpret_cast<const char *>(m.data), m.length).toHex();
}

} // namespace TestFrames
