// Device keys: construction, filters, broadcast lists and text.
#include "CCanDeviceAddress.h"

namespace quorvel::RemLib::CanLib::CanDevice {

int CCanDeviceAddress::m_metaId = 0;

void CCanDeviceAddress::ensureMetaType()
{
    if (!m_metaId)
        m_metaId = qRegisterMetaType<CCanDeviceAddress>("CCanDeviceAddress");
}

CCanDeviceAddress::CCanDeviceAddress()
{
    ensureMetaType();
}

CCanDeviceAddress::CCanDeviceAddress(quint16 canAddress, quint8 ifcChannel)
    : m_key((canAddress & 0x1FFu) | (quint32(ifcChannel) << 16))
{
    ensureMetaType();
}

CCanDeviceAddress::CCanDeviceAddress(const CoreLib::DataTypes::CCanId &canId, quint8 ifcChannel)
    : CCanDeviceAddress(quint16(canId.id() & 0x1FF), ifcChannel)
{ }

CCanDeviceAddress::CCanDeviceAddress(quint8 deviceClass, quint8 id, quint8 ifcChannel)
    : CCanDeviceAddress(quint16(((quint32(deviceClass) << 6) & 0x1FF) | (id & 0x3F)), ifcChannel)
{ }

CCanDeviceAddress::CCanDeviceAddress(quint32 key)
    : m_key(key)
{
    ensureMetaType();
}

CCanDeviceAddress::CCanDeviceAddress(const CCanDeviceAddress &other)
    : m_key(other.m_key)
{
    ensureMetaType();
}

CCanDeviceAddress CCanDeviceAddress::withIfcChannel(quint8 ifcChannel) const
{
    return CCanDeviceAddress((m_key & ~0xFF0000u) | (quint32(ifcChannel) << 16));
}

int CCanDeviceAddress::validate(quint8 deviceClass, quint8 id)
{
    return (deviceClass > 7 ? 1 : 0) | (id > 63 ? 2 : 0);
}

bool CCanDeviceAddress::filter(const CCanDeviceAddress &address, const CCanDeviceAddress &filter)
{
    return (filter.ifcChannel() == 255 || filter.ifcChannel() == address.ifcChannel()) &&
        (filter.id() == 0 || filter.id() == address.id()) &&
        filter.deviceClass() == address.deviceClass();
}

bool CCanDeviceAddress::appendBroadcastKey(quint32 key, QList<unsigned int> &keys)
{
    for (const unsigned int entry : qAsConst(keys)) {
        if (filter(CCanDeviceAddress(key), CCanDeviceAddress(entry)))
            return true;
    }
    keys.append(createBroadcastKey(key));
    return true;
}

QString CCanDeviceAddress::toString() const
{
    return QStringLiteral("%1:%2.%3")
        .arg(ifcChannel(), 2, 10, QLatin1Char(' '))
        .arg(deviceClass())
        .arg(id(), 2, 10, QLatin1Char('0'));
}

QString CCanDeviceAddress::deviceKeyToString(quint32 key)
{
    return CCanDeviceAddress(key).toString();
}

} // namespace quorvel::RemLib::CanLib::CanDevice
