// Object keys.
#include "CObjectAddress.h"

namespace quorvel::RemLib::CanLib::Object {

CObjectAddress::CObjectAddress(const CanDevice::CCanDeviceAddress &device,
                               const RemoteDriver::CRecord &record)
    : CObjectAddress(device.key(), record.value())
{ }

CObjectAddress::CObjectAddress(const CanDevice::CCanDeviceAddress &device, quint16 objectNumber,
                               quint16 record)
    : CObjectAddress(device.key(), objectNumber, record)
{ }

CObjectAddress::CObjectAddress(quint32 deviceKey, quint16 objectNumber, quint16 record)
    : CObjectAddress(deviceKey, quint32(record) << 16 | objectNumber)
{ }

CObjectAddress::CObjectAddress(quint32 deviceKey, quint32 recordPart)
    : m_key(quint64(deviceKey) << 32 | recordPart)
{ }

CObjectAddress::CObjectAddress(quint64 key)
    : m_key(key)
{ }

CObjectAddress::CObjectAddress(const Carnit::CCanRxMessage &frame)
{
    const quint32 device = (frame.canId.id() & 0x1FF) | (quint32(frame.ifcChannel & 0xFF) << 16);
    const quint16 object = quint16(frame.data[1] << 8 | frame.data[2]);
    quint16 record = 0;
    if ((frame.data[0] & 0x3) == 1) {
        const int type = (frame.data[0] >> 4) & 0x7;
        if (type == 3)
            record = quint16(frame.data[3] << 8 | frame.data[4]);
        else if (type == 2)
            record = frame.data[3];
    }
    m_key = quint64(device) << 32 | quint32(record) << 16 | object;
}

} // namespace quorvel::RemLib::CanLib::Object
