#pragma once

#include "kessen_global.h"

#include "CanDevice/CCanDeviceAddress.h"

#include "CCanRxMessage.h"
#include "CRecord.h"

#include "dataTypes/CDumpObject.h"

namespace quorvel::RemLib::CanLib::Object {

// Object key: bits 0-15 object number (13-15 the device channel), 16-31 record, 32-63 the
// device key.
class KESSEN_EXPORT CObjectAddress : public CoreLib::CDumpObject
{
public:
    CObjectAddress() = default;
    CObjectAddress(const CanDevice::CCanDeviceAddress &device, const RemoteDriver::CRecord &record);
    CObjectAddress(const CanDevice::CCanDeviceAddress &device, quint16 objectNumber,
                   quint16 record);
    CObjectAddress(quint32 deviceKey, quint16 objectNumber, quint16 record);
    CObjectAddress(quint32 deviceKey, quint32 recordPart);
    CObjectAddress(quint64 key);
    // From a reply frame: the sender on the receiving channel, object bytes 1-2, and the
    // record of read replies of types 2 and 3.
    explicit CObjectAddress(const Carnit::CCanRxMessage &frame);
    CObjectAddress(const CObjectAddress &other) = default;
    CObjectAddress &operator=(const CObjectAddress &other) = default;

    operator quint64() const { return m_key; }
    quint32 deviceKey() const { return quint32(m_key >> 32); }
    quint32 recordPart() const { return quint32(m_key); }
    quint16 objectNumber() const { return quint16(m_key); }
    quint16 record() const { return quint16(m_key >> 16); }
    void setDeviceKey(quint32 deviceKey)
    {
        m_key = (m_key & 0xFFFFFFFFULL) | (quint64(deviceKey) << 32);
    }

    quint64 m_key = 0;
};

} // namespace quorvel::RemLib::CanLib::Object
