#pragma once

#include "OcaCompound.h"

// A media clock rate with its tolerances.
class OcaMediaClockRate : public OcaCompound<OcaMediaClockRate>
{
public:
    OcaMediaClockRate() = default;
    OcaMediaClockRate(float nominalRate, float pullRange, float accuracy, float jitterMax)
        : m_nominalRate(nominalRate)
        , m_pullRange(pullRange)
        , m_accuracy(accuracy)
        , m_jitterMax(jitterMax)
    { }

    float GetNominalRate() const { return m_nominalRate; }
    void SetNominalRate(float value) { m_nominalRate = value; }
    float GetPullRange() const { return m_pullRange; }
    void SetPullRange(float value) { m_pullRange = value; }
    float GetAccuracy() const { return m_accuracy; }
    void SetAccuracy(float value) { m_accuracy = value; }
    float GetJitterMax() const { return m_jitterMax; }
    void SetJitterMax(float value) { m_jitterMax = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaMediaClockRate::m_nominalRate, "nominalRate"),
                               OcaField(&OcaMediaClockRate::m_pullRange, "pullRange"),
                               OcaField(&OcaMediaClockRate::m_accuracy, "accuracy"),
                               OcaField(&OcaMediaClockRate::m_jitterMax, "jitterMax"));
    }

private:
    float m_nominalRate = GetDefaultValue<float>();
    float m_pullRange = GetDefaultValue<float>();
    float m_accuracy = GetDefaultValue<float>();
    float m_jitterMax = GetDefaultValue<float>();
};
