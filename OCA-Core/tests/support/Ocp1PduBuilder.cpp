#include "Ocp1PduBuilder.h"

#include "OcaBlob.h"
#include "Ocp1MessageCommand.h"
#include "Ocp1MessageHeader.h"
#include "Ocp1MessageKeepAlive.h"
#include "Ocp1MessageNotification.h"
#include "Ocp1Writer.h"

#include <tuple>

namespace {
QByteArray marshal(const IOcaMarshal &value)
{
    Ocp1Writer writer;
    QByteArray bytes(static_cast<int>(value.GetSize(writer)), '\0');
    unsigned char *cursor = reinterpret_cast<unsigned char *>(bytes.data());
    value.Marshal(&cursor, writer);
    return bytes;
}
} // namespace

QByteArray Ocp1Pdu::header(unsigned int messageSize, unsigned char type, unsigned short count)
{
    QByteArray bytes;
    bytes.append(char(0x3B));
    bytes.append(char(0));
    bytes.append(char(1));
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.append(char((messageSize >> shift) & 0xFF));
    }
    bytes.append(char(type));
    bytes.append(char(count >> 8));
    bytes.append(char(count & 0xFF));
    return bytes;
}

QByteArray Ocp1Pdu::wrap(OcaHeader::OcaMessageType type, unsigned short count,
                         const QByteArray &messages)
{
    return header(9 + static_cast<unsigned int>(messages.size()), static_cast<unsigned char>(type),
                  count) +
        messages;
}

QByteArray Ocp1Pdu::build(OcaHeader::OcaMessageType type,
                          const std::vector<const OcaMessageGeneral *> &messages)
{
    QByteArray body;
    for (const OcaMessageGeneral *message : messages) {
        body += marshal(*message);
    }
    return wrap(type, static_cast<unsigned short>(messages.size()), body);
}

QByteArray Ocp1Pdu::keepAlive(unsigned short heartbeatTime)
{
    Ocp1MessageKeepAlive message;
    message.WriteParameters(heartbeatTime);
    return build(OcaHeader::OCA_MSG_KEEP_ALIVE, { &message });
}

QByteArray Ocp1Pdu::commandMessage(OcaMessageParameters::Pool &pool, unsigned int handle,
                                   int dataLength)
{
    Ocp1MessageCommand command(OcaHeader::OCA_MSG_CMD_RRQ, pool);
    command.WriteParameters(handle, 1, OcaMethodID(1, 1));
    Ocp1Writer writer;
    if (dataLength >= 0) {
        const QByteArray data(dataLength, 'd');
        const OcaBlob blob(static_cast<unsigned short>(dataLength),
                           reinterpret_cast<const unsigned char *>(data.constData()));
        command.GetParameters()->WriteParameters(std::tuple<OcaBlob>(blob), writer);
    } else {
        command.GetParameters()->WriteParameters(std::tuple<null_type>(), writer);
    }
    return marshal(command);
}

QByteArray Ocp1Pdu::command(OcaMessageParameters::Pool &pool, unsigned int handle, int dataLength,
                            unsigned short count)
{
    QByteArray body;
    for (unsigned short i = 0; i < count; ++i) {
        body += commandMessage(pool, handle + i, dataLength);
    }
    return wrap(OcaHeader::OCA_MSG_CMD_RRQ, count, body);
}

QByteArray Ocp1Pdu::notificationMessage(OcaMessageParameters::Pool &pool, unsigned int targetONo)
{
    Ocp1MessageNotification notification(pool);
    notification.WriteParameters(targetONo, OcaMethodID(3, 1));
    notification.GetParameters()->WriteParameters(std::tuple<null_type>(), Ocp1Writer());
    return marshal(notification);
}
