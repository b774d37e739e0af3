#pragma once

#include <QtGlobal>

namespace quorvel::Carnit {

// Largest data part of a box message (the USB box's buffer; the Ethernet box uses 38).
constexpr int RmMaxDataCapacity = 78;
// Largest framed message: start, length, command, data, checksum and end byte.
constexpr int RmMaxFrameLength = RmMaxDataCapacity + 5;

// One box message without its framing.
struct RmByteMsg_t
{
    quint8 dataLength = 0;
    quint8 command = 0;
    quint8 data[RmMaxDataCapacity] = {};
};

// How the USB box is attached; picks its 100 kbit/s baud-rate code.
enum EInterfaceConType : int { InterfaceConTypeUSB = 0, InterfaceConTypeRS232 = 1 };

// Whether the start sequence first resets the box's CAN side (0xC0).
enum ERmInitResetCAN : int { RmInitNoResetCAN = 0, RmInitResetCAN = 1 };

// Framing bytes and command codes.
namespace Rm {
constexpr quint8 Start = 0x43;
constexpr quint8 EndOfFile = 0x0D;
constexpr quint8 Rx11BitMsg = 0x00;
constexpr quint8 Rx11BitTimeMsg = 0x01;
constexpr quint8 Rx29BitMsg = 0x02;
constexpr quint8 Rx29BitTimeMsg = 0x03;
constexpr quint8 Tx11BitAlt = 0x04;
constexpr quint8 Tx29BitAlt = 0x06;
constexpr quint8 DeviceId = 0x40;
constexpr quint8 FirmwareVersion = 0x41;
constexpr quint8 ErrorStatus = 0x42;
constexpr quint8 ErrorStatusAlt = 0x43;
constexpr quint8 MacAddress = 0x44;
constexpr quint8 Busload = 0x47;
constexpr quint8 ChannelId = 0x50;
constexpr quint8 ChannelIdSet = 0x51;
constexpr quint8 CanBaudRate = 0x56;
constexpr quint8 CanBaudRateSet = 0x57;
constexpr quint8 CommandX = 0x58;
constexpr quint8 ActivePassive = 0x5A;
constexpr quint8 ActivePassiveSet = 0x5B;
constexpr quint8 FeedbackOutput = 0x60;
constexpr quint8 FeedbackOutputSet = 0x61;
constexpr quint8 Timestamp = 0xA0;
constexpr quint8 TimestampSet = 0xA1;
constexpr quint8 BusloadInterval = 0xA4;
constexpr quint8 InitCan = 0xC0;
} // namespace Rm

} // namespace quorvel::Carnit
