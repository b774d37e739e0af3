#pragma once

#include "kessen_global.h"

#include "dataTypes/CCanId.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace quorvel::RemLib::CanLib::CanDevice {

// Device key: bits 0-5 device id (0 addresses the whole class), 6-8 device class, 16-23
// interface channel (255 every interface, 253 the virtual one). Bits 0-8 are the CAN device
// address; the low 16 bits are unique on one interface.
class KESSEN_EXPORT CCanDeviceAddress
{
public:
    CCanDeviceAddress();
    CCanDeviceAddress(quint16 canAddress, quint8 ifcChannel);
    CCanDeviceAddress(const CoreLib::DataTypes::CCanId &canId, quint8 ifcChannel);
    CCanDeviceAddress(quint8 deviceClass, quint8 id, quint8 ifcChannel);
    CCanDeviceAddress(quint32 key);
    CCanDeviceAddress(const CCanDeviceAddress &other);
    CCanDeviceAddress &operator=(const CCanDeviceAddress &other) = default;

    operator quint32() const { return m_key; }
    quint32 key() const { return m_key; }
    quint16 canAddress() const { return quint16(m_key & 0x1FF); }
    quint8 deviceClass() const { return quint8((m_key >> 6) & 0x7); }
    quint8 id() const { return quint8(m_key & 0x3F); }
    quint8 ifcChannel() const { return quint8(m_key >> 16); }
    // The key with its interface channel replaced.
    CCanDeviceAddress withIfcChannel(quint8 ifcChannel) const;

    // Bit 0: class above 7; bit 1: id above 63; 0 valid.
    static int validate(quint8 deviceClass, quint8 id);
    // True when the filter covers the address: its channel is 255 or equal, its id 0 or
    // equal, and the classes are equal.
    static bool filter(const CCanDeviceAddress &address, const CCanDeviceAddress &filter);
    static quint32 createBroadcastKey(quint32 key) { return key & ~0x3Fu; }
    // Appends the key's class broadcast unless an entry already covers the key. Always true.
    static bool appendBroadcastKey(quint32 key, QList<unsigned int> &keys);

    // "%1:%2.%3": channel right-aligned in two, class, id in two digits (" 3:1.05").
    QString toString() const;
    static QString deviceKeyToString(quint32 key);

    static int m_metaId;

private:
    static void ensureMetaType();

    quint32 m_key = 0;
};

} // namespace quorvel::RemLib::CanLib::CanDevice

Q_DECLARE_METATYPE(quorvel::RemLib::CanLib::CanDevice::CCanDeviceAddress)
