#pragma once

#include "OcaLibTypes.h"

#include "dataTypes/CRemId.h"

namespace quorvel::RemLib::OcaLib {

// The address key of a device: remote id in bits 0-15, interface handle in bits 16-23.
class TOLVAR_EXPORT COcaDeviceAddress
{
public:
    COcaDeviceAddress();
    COcaDeviceAddress(const CoreLib::DataTypes::CRemId &remId, OcaIfcHandle handle);
    COcaDeviceAddress(unsigned short remId, OcaIfcHandle handle);
    // Remote id = subnet * 64 + (device & 0x3F), unchecked.
    COcaDeviceAddress(unsigned char subnet, unsigned char device, OcaIfcHandle handle);
    // A raw key, unchanged.
    explicit COcaDeviceAddress(unsigned int addressKey);

    quint16 remId() const { return quint16(m_key & 0xFFFF); }
    OcaIfcHandle ifcHandle() const { return OcaIfcHandle((m_key >> 16) & 0xFF); }
    quint32 addressKey() const { return m_key; }

    bool operator==(const COcaDeviceAddress &other) const { return m_key == other.m_key; }
    bool operator!=(const COcaDeviceAddress &other) const { return m_key != other.m_key; }

    static int m_metaId;

private:
    static void registerOnce();
    quint32 m_key = 0;
};

inline uint qHash(const COcaDeviceAddress &address, uint seed = 0)
{
    return ::qHash(address.addressKey(), seed);
}

} // namespace quorvel::RemLib::OcaLib

Q_DECLARE_METATYPE(quorvel::RemLib::OcaLib::COcaDeviceAddress)
