#include "COcaObjectNumber.h"

namespace quorvel::RemLib::OcaLib {

unsigned int COcaObjectNumber::driverField(int shift, quint32 mask) const
{
    return isDriverObject() ? (m_value >> shift) & mask : 0;
}

void COcaObjectNumber::setDriverField(int shift, quint32 mask, unsigned int value)
{
    if (isDriverObject()) {
        m_value = (m_value & ~(mask << shift)) | ((value & mask) << shift);
    }
}

unsigned int COcaObjectNumber::recordNumber() const
{
    return driverField(20, 0xFF);
}

unsigned int COcaObjectNumber::channelNumber() const
{
    return driverField(15, 0x1F);
}

unsigned int COcaObjectNumber::boxNumber() const
{
    return driverField(8, 0x7F);
}

unsigned int COcaObjectNumber::driverObjectNumber() const
{
    return driverField(0, 0x7FFF);
}

unsigned int COcaObjectNumber::objectNumber() const
{
    switch (type()) {
    case 0:
        return m_value & 0x0FFFFFFFu;
    case 1:
        return m_value & 0xFFu;
    default:
        return 0;
    }
}

void COcaObjectNumber::setRecordNumber(unsigned int record)
{
    setDriverField(20, 0xFF, record);
}

void COcaObjectNumber::setChannelNumber(unsigned int channel)
{
    setDriverField(15, 0x1F, channel);
}

void COcaObjectNumber::setBoxNumber(unsigned int box)
{
    setDriverField(8, 0x7F, box);
}

void COcaObjectNumber::setObjectNumber(unsigned int object)
{
    if (type() == 0) {
        m_value = object & 0x0FFFFFFFu;
    } else {
        setDriverField(0, 0xFF, object);
    }
}

void COcaObjectNumber::clear()
{
    m_value = 0;
}

QString COcaObjectNumber::toDebugString() const
{
    QString text = QStringLiteral("Type: ");
    switch (type()) {
    case 0:
        text += QStringLiteral("Reserved ");
        return QStringLiteral("%1 %2").arg(text).arg(objectNumber());
    case 1:
        text += QStringLiteral("Default ");
        return QStringLiteral("%1 %2/%3/%4")
            .arg(text)
            .arg(channelNumber())
            .arg(driverObjectNumber(), 0, 16)
            .arg(recordNumber());
    default:
        return text + QStringLiteral("Unknown ");
    }
}

} // namespace quorvel::RemLib::OcaLib
