#include "OcaDelayExtended.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaDelayExtended> const delayExtendedMethods[] = {
    &OcaMethodEntry<&OcaDelayExtended::GetDelayValue>,
    &OcaMethodEntry<&OcaDelayExtended::SetDelayValue>,
    &OcaMethodEntry<&OcaDelayExtended::GetDelayValueConverted>,
};
} // namespace

OcaDelayExtended::OcaDelayExtended(unsigned int objectNumber, bool lockable, OcaString const &role,
                                   OcaList<OcaPort> const &ports, float minimumDelayTime,
                                   float maximumDelayTime)
    : OcaDelay(objectNumber, lockable, role, ports, minimumDelayTime, maximumDelayTime)
    , m_delayValue(minimumDelayTime, OCADELAYUNIT_TIME)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaDelayExtended, OcaDelay, OcaMakeMethodTable(delayExtendedMethods))

OcaStatus OcaDelayExtended::GetDelayValueValue(OcaDelayValue &delayValue) const
{
    delayValue = m_delayValue;
    return OCASTATUS_OK;
}

OcaStatus OcaDelayExtended::GetDelayValue(OcaDelayValue &delayValue, OcaDelayValue &minimum,
                                          OcaDelayValue &maximum) const
{
    // The base takes the mutex itself, so before this one's.
    float seconds = 0.0f;
    float minimumSeconds = 0.0f;
    float maximumSeconds = 0.0f;
    OcaStatus const timeStatus = GetDelayTime(seconds, minimumSeconds, maximumSeconds);
    MutexGuard guard(*this);
    OcaStatus const status = GetDelayValueValue(delayValue);
    if (status != OCASTATUS_OK) {
        return status;
    }
    OcaDelayUnit const unit = delayValue.GetDelayUnit();
    minimum = ConvertDelayValue(OcaDelayValue(minimumSeconds, OCADELAYUNIT_TIME), unit);
    maximum = ConvertDelayValue(OcaDelayValue(maximumSeconds, OCADELAYUNIT_TIME), unit);
    return timeStatus;
}

OcaStatus OcaDelayExtended::SetDelayValue(OcaDelayValue const &delayValue)
{
    float seconds = 0.0f;
    float minimumSeconds = 0.0f;
    float maximumSeconds = 0.0f;
    OcaStatus status = GetDelayTime(seconds, minimumSeconds, maximumSeconds);
    if (status != OCASTATUS_OK) {
        return status;
    }
    MutexGuard guard(*this);
    OcaDelayUnit const unit = delayValue.GetDelayUnit();
    float const minimum =
        ConvertDelayValue(OcaDelayValue(minimumSeconds, OCADELAYUNIT_TIME), unit).GetDelayValue();
    float const maximum =
        ConvertDelayValue(OcaDelayValue(maximumSeconds, OCADELAYUNIT_TIME), unit).GetDelayValue();
    if (!InRange(delayValue.GetDelayValue(), minimum, maximum)) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaDelayValue current;
    status = GetDelayValueValue(current);
    if (status != OCASTATUS_OK || CompareValue(current, delayValue)) {
        return status;
    }
    status = SetDelayValueValue(delayValue);
    if (status != OCASTATUS_OK) {
        return status;
    }
    m_delayValue = delayValue;
    OcaDelayValue readBack;
    status = GetDelayValueValue(readBack);
    if (status != OCASTATUS_OK) {
        return status;
    }
    // The base's setter takes the mutex itself and raises its own event first.
    guard.Release();
    status = SetDelayTime(ConvertDelayValue(readBack, OCADELAYUNIT_TIME).GetDelayValue());
    if (status != OCASTATUS_OK) {
        return status;
    }
    ReportPropertyChanged(OcaPropertyID(5, 1), readBack, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaDelayExtended::GetDelayValueConverted(OcaDelayUnit unit,
                                                   OcaDelayValue &delayValue) const
{
    MutexGuard guard(*this);
    OcaDelayValue current;
    OcaStatus const status = GetDelayValueValue(current);
    if (status == OCASTATUS_OK) {
        delayValue = ConvertDelayValue(current, unit);
    }
    return status;
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDelayExtended, DelayValue, 5, 1, OCABASEDATATYPE_NONE, 5, 1, 5, 2)
