#include "ScriptedProperty.h"

#include "COcaActuatorWrappers.h"

using Delay = quorvel::RemLib::OcaLib::Proxy::Actuator::COcaDelayActuator;

ScriptedProperty::ScriptedProperty()
    : COcaDeviceProperty(quorvel::RemLib::OcaLib::COcaObjectNumber(0x10000105))
{
    connect(this, &COcaDeviceProperty::valueChanged, this,
            [this](uint, const QVariant &now, const QVariant &old) {
                log << QStringLiteral("changed %1 %2").arg(text(now), text(old));
            });
    connect(this, &COcaDeviceProperty::sendValueFailed, this,
            [this](uint, int status) { log << QStringLiteral("failed %1").arg(status); });
    connect(this, &COcaDeviceProperty::sendValueFinished, this,
            [this](uint) { log << QStringLiteral("finished"); });
}

QString ScriptedProperty::text(const QVariant &value)
{
    if (!value.isValid()) {
        return QStringLiteral("-");
    }
    bool number = false;
    const double d = value.toDouble(&number);
    return number ? QString::number(d, 'g', 6) : value.toString();
}

int ScriptedProperty::addSubscription()
{
    if (subscribesOnWire && COcaDeviceProperty::addSubscription() == 0) {
        return 0;
    }
    log << QStringLiteral("add");
    if (subscribesOnWire) {
        return onPostAddSubscription(++lastHandle, false);
    }
    return addResult;
}

int ScriptedProperty::removeSubscription()
{
    if (subscribesOnWire && COcaDeviceProperty::removeSubscription() == 0) {
        return 0;
    }
    log << QStringLiteral("remove");
    if (subscribesOnWire) {
        m_handles.insert(++lastHandle, RemoveSubscriptionHandle);
        return 0;
    }
    return removeResult;
}

void ScriptedProperty::clearHandles()
{
    log << QStringLiteral("clear");
    COcaDeviceProperty::clearHandles();
    m_handles.clear();
}

bool ScriptedProperty::beginGetValue(unsigned int &handle)
{
    log << QStringLiteral("get");
    if (beginResult) {
        handle = ++lastHandle;
    }
    return beginResult;
}

bool ScriptedProperty::beginSetValue(const QVariant &value, unsigned int &handle)
{
    log << QStringLiteral("set %1").arg(text(value));
    if (beginResult) {
        handle = ++lastHandle;
    }
    return beginResult;
}

int ScriptedProperty::endGetValue(unsigned int, QVariant &value)
{
    if (endGetStatus == 0) {
        value = endGetResult;
    }
    return endGetStatus;
}

int ScriptedProperty::endSetValue(unsigned int)
{
    return endSetStatus;
}

bool ScriptedDelayProperty::sendValue(const QVariant &milliseconds)
{
    return sendStored(Delay::sentSeconds(milliseconds));
}

void ScriptedDelayProperty::setValue(const QVariant &milliseconds)
{
    m_value = Delay::storedSeconds(milliseconds);
}

QVariant ScriptedDelayProperty::value() const
{
    return Delay::milliseconds(m_value);
}

QVariant ScriptedDelayProperty::outsideUnits(const QVariant &stored) const
{
    return Delay::milliseconds(stored);
}
