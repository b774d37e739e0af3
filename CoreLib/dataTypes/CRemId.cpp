#include "CRemId.h"

#include "CCanId.h"

#include <QStringList>

namespace quorvel::CoreLib::DataTypes {

namespace {

struct ModeLimits
{
    int highestSubnet;
    int firstDevice;
    int lastDevice;
};

ModeLimits limitsOf(CRemId::RemIdMode mode)
{
    switch (mode) {
    case CRemId::RemIdMode::RemId:
        return { 99, 1, 63 };
    case CRemId::RemIdMode::Can:
        return { 7, 1, 63 };
    default:
        return { 0, 0, 0 };
    }
}

} // namespace

CRemId::CRemId(quint8 subnet, quint8 device)
    : m_id(device > 63 ? InvalidId : quint16((subnet << 6) | device))
{ }

CRemId::CRemId(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 2) {
        return;
    }
    // A part that is not a number counts as 0.
    const int subnet = parts.at(0).toInt();
    const int device = parts.at(1).toInt();
    if (subnet >= 0 && subnet <= 255 && device >= 0 && device <= 63) {
        m_id = quint16(subnet * 64 + device);
    }
}

CRemId &CRemId::operator=(const CCanId &canId)
{
    m_id = canId.id() & 0x1FF;
    return *this;
}

bool CRemId::isRemIdMode(RemIdMode mode) const
{
    switch (mode) {
    case RemIdMode::RemId:
        return isRemId();
    case RemIdMode::Can:
        return isCanId();
    default:
        return false;
    }
}

void CRemId::minMaxValues(RemIdMode mode, Range &subnetRange, Range &deviceRange)
{
    if (mode == RemIdMode::RemId || mode == RemIdMode::Can) {
        const ModeLimits limits = limitsOf(mode);
        subnetRange = Range(0, quint16(limits.highestSubnet));
        deviceRange = Range(quint16(limits.firstDevice), quint16(limits.lastDevice));
    } else {
        subnetRange = Range(0, 0);
        deviceRange = Range(0, 0);
    }
}

bool CRemId::increment(RemIdMode mode)
{
    if (mode == RemIdMode::None) {
        return false;
    }
    const ModeLimits limits = limitsOf(mode);
    if (subnet() > limits.highestSubnet) {
        return false;
    }
    if (device() < limits.lastDevice) {
        setDevice(quint8(device() + 1));
        return true;
    }
    if (subnet() < limits.highestSubnet) {
        setSubnet(quint8(subnet() + 1));
        setDevice(quint8(limits.firstDevice));
        return true;
    }
    return false;
}

bool CRemId::decrement(RemIdMode mode)
{
    if (mode == RemIdMode::None) {
        return false;
    }
    const ModeLimits limits = limitsOf(mode);
    if (device() == limits.firstDevice) {
        if (subnet() == 0) {
            return false;
        }
        setSubnet(quint8(subnet() - 1));
        setDevice(quint8(limits.lastDevice));
        return true;
    }
    setDevice(quint8((device() + 63) % 64));
    return true;
}

QString CRemId::toString() const
{
    return formatAddress(subnet(), device());
}

QString CRemId::formatAddress(int subnet, int device)
{
    return QStringLiteral("%1.%2").arg(subnet).arg(device, 2, 10, QLatin1Char('0'));
}

} // namespace quorvel::CoreLib::DataTypes
