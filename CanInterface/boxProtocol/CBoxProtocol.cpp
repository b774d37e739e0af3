// Box protocol: framer, sender, deframer, start sequences and baud-rate codes.
#include "CBoxProtocol.h"

#include "ATimer.h"
#include "IBoxProtocolHost.h"

#include <QDebug>

namespace quorvel::Carnit {

int CBoxProtocol::txRmFramer(const RmByteMsg_t &msg, const CCanMessage *frame, quint8 *out) const
{
    const quint8 cmd = msg.command;
    if (!m_variant.accepts(cmd))
        return -1;
    out[0] = Rm::Start;
    out[2] = cmd;
    int length = 0;
    if (cmd == Rm::Rx11BitMsg || cmd == Rm::Tx11BitAlt) {
        if (!frame || frame->length > 8)
            return -1;
        const quint16 id = frame->canId.id();
        out[3] = quint8(id >> 8);
        out[4] = quint8(id & 0xFF);
        for (int i = 0; i < frame->length; ++i)
            out[5 + i] = frame->data[i];
        length = 3 + frame->length;
    } else {
        if (msg.dataLength > m_variant.dataCapacity)
            return -1;
        for (int i = 0; i < msg.dataLength; ++i)
            out[3 + i] = msg.data[i];
        length = 1 + msg.dataLength;
    }
    out[1] = quint8(length);
    quint8 x = 0;
    for (int i = 0; i <= 1 + length; ++i)
        x ^= out[i];
    out[2 + length] = x;
    out[3 + length] = Rm::EndOfFile;
    return length + 4;
}

int CBoxProtocol::txRmSend(const RmByteMsg_t &msg, const CCanMessage *frame)
{
    const int link = m_host.linkCheck();
    if (link != 0)
        return link;
    quint8 buffer[RmMaxFrameLength];
    const int length = txRmFramer(msg, frame, buffer);
    if (length < 0)
        return m_variant.framerError;
    return m_host.writeFrame(buffer, length);
}

int CBoxProtocol::RM_CommandNoParam(quint8 command)
{
    RmByteMsg_t msg;
    msg.command = command;
    return txRmSend(msg);
}

int CBoxProtocol::RM_CommandOneParam(quint8 command, quint8 value)
{
    RmByteMsg_t msg;
    msg.command = command;
    msg.dataLength = 1;
    msg.data[0] = value;
    return txRmSend(msg);
}

int CBoxProtocol::sendCanFrame(const CCanMessage &frame)
{
    m_host.boxSpy(true, frame);
    RmByteMsg_t msg;
    msg.command = Rm::Rx11BitMsg;
    const int rc = txRmSend(msg, &frame);
    if (rc == 0)
        addTxBits(8u * frame.length + 46u);
    return rc;
}

int CBoxProtocol::RM_convertBaudrateToMsg(unsigned int kbit, EInterfaceConType conType,
                                          quint8 *out) const
{
    const bool usb = !m_variant.boxMeasuredBusload;
    switch (kbit) {
    case 10: case 20:
        if (!usb)
            return -1;
        out[0] = kbit == 10 ? 0x00 : 0x01;
        return 1;
    case 50: out[0] = 0x02; return 1;
    case 125: out[0] = 0x03; return 1;
    case 250: out[0] = 0x04; return 1;
    case 500: out[0] = 0x05; return 1;
    case 1000: out[0] = 0x07; return 1;
    case 100:
        if (!usb) {
            out[0] = 0xFE;
            return 1;
        }
        if (conType == InterfaceConTypeUSB) {
            out[0] = 0xFF; out[1] = 0x08; out[2] = 0x0C; out[3] = 0x5B;
            return 4;
        }
        if (conType == InterfaceConTypeRS232) {
            out[0] = 0xFF; out[1] = 0x43; out[2] = 0x2F;
            return 3;
        }
        return -1;
    default:
        return -1;
    }
}

unsigned int CBoxProtocol::RM_convertMsgToBaudrate(const quint8 *bytes, int count,
                                                   EInterfaceConType conType)
{
    if (count < 1)
        return 0;
    static const unsigned int single[] = {10, 20, 50, 125, 250, 500, 0, 1000};
    if (bytes[0] <= 0x07)
        return single[bytes[0]];
    if (bytes[0] != 0xFF)
        return 0;
    if (conType == InterfaceConTypeUSB && count >= 4 && bytes[1] == 0x08 && bytes[2] == 0x0C
        && bytes[3] == 0x5B)
        return 100;
    if (conType == InterfaceConTypeRS232 && count >= 3 && bytes[1] == 0x43 && bytes[2] == 0x2F)
        return 100;
    return 0;
}

int CBoxProtocol::RM_SetCanBaudrate(unsigned int kbit)
{
    RmByteMsg_t msg;
    msg.command = Rm::CanBaudRateSet;
    const int count = RM_convertBaudrateToMsg(kbit, m_params.conType, msg.data);
    if (count < 0)
        return 5; // CAN baud rate not supported
    msg.dataLength = quint8(count);
    return txRmSend(msg);
}

int CBoxProtocol::RM_SetBusloadMeasurementInterval(quint16 ms)
{
    RmByteMsg_t msg;
    msg.command = Rm::BusloadInterval;
    msg.dataLength = 2;
    msg.data[0] = quint8(ms >> 8);
    msg.data[1] = quint8(ms & 0xFF);
    return txRmSend(msg);
}

int CBoxProtocol::RM_SetChannelId(bool on)
{
    RmByteMsg_t msg;
    msg.command = Rm::ChannelIdSet;
    msg.dataLength = 4;
    msg.data[0] = 0x08;
    msg.data[1] = on ? 0x01 : 0x00;
    return txRmSend(msg);
}

void CBoxProtocol::initEthernet(ERmInitResetCAN resetCan)
{
    if (resetCan == RmInitResetCAN)
        RM_CommandNoParam(Rm::InitCan);
    if (m_params.sendRequests) {
        RM_CommandNoParam(Rm::MacAddress);
        RM_CommandNoParam(Rm::FirmwareVersion);
    }
    resetBusloadProcessing();
}

int CBoxProtocol::initUsb()
{
    for (quint8 cmd : {Rm::CommandX, Rm::DeviceId, Rm::FirmwareVersion, Rm::CanBaudRate}) {
        if (const int rc = RM_CommandNoParam(cmd))
            return rc;
    }
    if (const int rc = RM_CommandOneParam(Rm::TimestampSet, 0x01))
        return rc;
    if (m_params.conType == InterfaceConTypeUSB) {
        if (const int rc = RM_CommandOneParam(Rm::FeedbackOutputSet, 0x01))
            return rc;
        if (const int rc = RM_CommandOneParam(Rm::ActivePassiveSet, 0x00))
            return rc;
    }
    if (const int rc = RM_SetChannelId(true))
        return rc;
    resetBusloadProcessing();
    return 0;
}

void CBoxProtocol::clearReplyState()
{
    m_boxMeasuresBusload = false;
    m_awaitDeviceIdText = false;
}

void CBoxProtocol::InitRxRmDeframer()
{
    m_rxMsg = RmByteMsg_t();
    m_rxIndex = 0;
    m_rxState = RX_WAIT_START;
    m_rxChecksum = 0;
}

// Byte by byte, keeping its state between calls; runs of data bytes are taken at once.
// The state lives in locals and is stored back before the parser or an error sees it.
// Allocates nothing.
void CBoxProtocol::rxRmDeframer(const quint8 *bytes, qint64 count)
{
    quint32 state = m_rxState;
    quint32 index = m_rxIndex;
    quint8 sum = m_rxChecksum;
    const quint32 maxData = quint32(m_variant.maxDataBytes);
    for (qint64 i = 0; i < count; ++i) {
        const quint8 b = bytes[i];
        switch (state) {
        case RX_WAIT_START:
            if (b == Rm::Start) {
                sum = Rm::Start;
                m_rxMsg.dataLength = 0;
                m_rxMsg.command = 0;
                state = RX_LENGTH;
            }
            break;
        case RX_LENGTH:
            if (b == Rm::Start) {
                sum = Rm::Start;
                m_rxMsg.dataLength = 0;
                m_rxMsg.command = 0;
                break;
            }
            m_rxMsg.dataLength = quint8(b - 1);
            sum ^= b;
            state = RX_COMMAND;
            break;
        case RX_COMMAND:
            m_rxMsg.command = b;
            sum ^= b;
            index = 0;
            state = m_rxMsg.dataLength > 0 ? RX_DATA : RX_CHECKSUM;
            break;
        case RX_DATA: {
            if (index >= maxData) {
                // This data byte would pass the buffer: the frame is dropped here.
                state = RX_WAIT_START;
                m_rxState = state;
                if (m_variant.overlongError >= 0)
                    raise(m_variant.overlongError);
                else
                    qWarning("rxRmDeframer: frame longer than %d data bytes dropped.",
                             m_variant.maxDataBytes);
                break;
            }
            const qint64 run = qMin<qint64>(count - i,
                                            qMin(quint32(m_rxMsg.dataLength), maxData) - index);
            quint8 *out = m_rxMsg.data + index;
            for (qint64 k = 0; k < run; ++k) {
                out[k] = bytes[i + k];
                sum ^= bytes[i + k];
            }
            index += quint32(run);
            i += run - 1;
            if (index >= m_rxMsg.dataLength)
                state = RX_CHECKSUM;
            break;
        }
        case RX_CHECKSUM:
            if (b == sum) {
                state = RX_END;
            } else {
                state = RX_WAIT_START;
                m_rxState = state;
                raise(1);
            }
            break;
        case RX_END:
            state = RX_WAIT_START;
            if (b == Rm::EndOfFile) {
                m_rxState = state;
                m_rxIndex = index;
                m_rxChecksum = sum;
                RM_ParseRxMsg();
            }
            break;
        default:
            state = RX_WAIT_START;
            break;
        }
    }
    m_rxState = state;
    m_rxIndex = index;
    m_rxChecksum = sum;
}

quint16 CBoxProtocol::read11BitCanId(const quint8 *bytes)
{
    return quint16(((bytes[0] << 8) | bytes[1]) & 0x7FF);
}

quint64 CBoxProtocol::readRmTimeStamp(const quint8 *bytes)
{
    const quint32 v = (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16)
        | (quint32(bytes[2]) << 8) | bytes[3];
    return quint64(v) * 100u;
}

quint32 CBoxProtocol::read29BitCanId(const quint8 *bytes)
{
    const quint32 v = (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16)
        | (quint32(bytes[2]) << 8) | bytes[3];
    return v & 0x1FFFFFFF;
}

} // namespace quorvel::Carnit
