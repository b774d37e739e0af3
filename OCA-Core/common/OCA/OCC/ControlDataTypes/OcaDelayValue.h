#pragma once

#include "OcaCompound.h"
#include "OcaDelayUnit.h"

// A delay with its unit.
class OcaDelayValue : public OcaCompound<OcaDelayValue>
{
public:
    OcaDelayValue() = default;
    OcaDelayValue(float delayValue, OcaDelayUnit delayUnit)
        : m_delayValue(delayValue)
        , m_delayUnit(delayUnit)
    { }

    float GetDelayValue() const { return m_delayValue; }
    void SetDelayValue(float value) { m_delayValue = value; }
    OcaDelayUnit GetDelayUnit() const { return m_delayUnit; }
    void SetDelayUnit(OcaDelayUnit value) { m_delayUnit = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaDelayValue::m_delayValue, "delayValue"),
                               OcaField(&OcaDelayValue::m_delayUnit, "delayUnit"));
    }

private:
    float m_delayValue = GetDefaultValue<float>();
    OcaDelayUnit m_delayUnit = GetDefaultValue<OcaDelayUnit>();
};
