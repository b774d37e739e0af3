#include "COcaActuatorWrappers.h"

namespace quorvel::RemLib::OcaLib::Proxy::Actuator {

bool COcaDelayActuator::sendValue(const QVariant &milliseconds)
{
    double seconds = milliseconds.toDouble();
    if (seconds != 0) {
        seconds /= 1000.0;
    }
    return sendStored(QVariant(seconds));
}

void COcaDelayActuator::setValue(const QVariant &milliseconds)
{
    const double value = milliseconds.toDouble();
    m_value = value == 0 ? milliseconds : QVariant(value / 1000.0);
}

QVariant COcaDelayActuator::value() const
{
    double seconds = m_value.toDouble();
    if (seconds != 0) {
        seconds *= 1000.0;
    }
    return QVariant(seconds);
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
