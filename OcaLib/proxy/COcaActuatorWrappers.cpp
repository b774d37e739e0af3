#include "COcaActuatorWrappers.h"

namespace quorvel::RemLib::OcaLib::Proxy::Actuator {

QVariant COcaDelayActuator::sentSeconds(const QVariant &milliseconds)
{
    double seconds = milliseconds.toDouble();
    if (seconds != 0) {
        seconds /= 1000.0;
    }
    return QVariant(seconds);
}

QVariant COcaDelayActuator::storedSeconds(const QVariant &milliseconds)
{
    const double value = milliseconds.toDouble();
    return value == 0 ? milliseconds : QVariant(value / 1000.0);
}

QVariant COcaDelayActuator::milliseconds(const QVariant &seconds)
{
    double value = seconds.toDouble();
    if (value != 0) {
        value *= 1000.0;
    }
    return QVariant(value);
}

bool COcaDelayActuator::sendValue(const QVariant &milliseconds)
{
    return sendStored(sentSeconds(milliseconds));
}

void COcaDelayActuator::setValue(const QVariant &milliseconds)
{
    m_value = storedSeconds(milliseconds);
}

QVariant COcaDelayActuator::value() const
{
    return milliseconds(m_value);
}

QVariant COcaDelayActuator::outsideUnits(const QVariant &stored) const
{
    return milliseconds(stored);
}

bool COcaWinkActuator::setWink(CqvOcaWinkActuator::qvWinkMode mode, quint8 value)
{
    const int word = ((int(mode) & 0xFF) << 8) | (value & 0x3F);
    return sendValue(QVariant(word));
}

bool COcaTarvex::sendValue(const QVariant &value)
{
    if (value.toByteArray().size() > Rows::Tarvex::MaxBytes) {
        return false;
    }
    return sendStored(value);
}

} // namespace quorvel::RemLib::OcaLib::Proxy::Actuator
