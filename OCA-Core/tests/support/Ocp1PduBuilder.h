#pragma once

#include "OcaHeader.h"
#include "OcaMessageParameters.h"

#include <QByteArray>

#include <vector>

class OcaMessageGeneral;

// OCP.1 PDUs as bytes, for raw peers: sync byte, header and messages.
namespace Ocp1Pdu {
// A PDU of the messages, all of the given type.
QByteArray build(OcaHeader::OcaMessageType type,
                 const std::vector<const OcaMessageGeneral *> &messages);
// A header with free fields (no messages), sync byte included.
QByteArray header(unsigned int messageSize, unsigned char type, unsigned short count);
QByteArray keepAlive(unsigned short heartbeatTime);
// One command (with response) of the handle, target 1, method 1.1 and a blob of dataLength
// bytes as parameter (none when dataLength is negative), from the pool.
QByteArray command(OcaMessageParameters::Pool &pool, unsigned int handle, int dataLength = -1,
                   unsigned short count = 1);
// The bytes of one command message (no sync, no header).
QByteArray commandMessage(OcaMessageParameters::Pool &pool, unsigned int handle,
                          int dataLength = -1);
// The bytes of one notification message to the target, method 3.1, with an empty parameter list.
QByteArray notificationMessage(OcaMessageParameters::Pool &pool, unsigned int targetONo);
// A PDU header for count messages of the type whose bytes follow.
QByteArray wrap(OcaHeader::OcaMessageType type, unsigned short count, const QByteArray &messages);
} // namespace Ocp1Pdu
