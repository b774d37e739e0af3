#pragma once

#include "OcaCompound.h"
#include "OcaDBr.h"

// Settings of a pilot tone detector.
class OcaPilotToneDetectorSpec : public OcaCompound<OcaPilotToneDetectorSpec>
{
public:
    OcaPilotToneDetectorSpec() = default;
    OcaPilotToneDetectorSpec(OcaDBr const &threshold, float frequency, unsigned int pollInterval)
        : m_threshold(threshold)
        , m_frequency(frequency)
        , m_pollInterval(pollInterval)
    { }

    OcaDBr const &GetThreshold() const { return m_threshold; }
    void SetThreshold(OcaDBr const &value) { m_threshold = value; }
    float GetFrequency() const { return m_frequency; }
    void SetFrequency(float value) { m_frequency = value; }
    unsigned int GetPollInterval() const { return m_pollInterval; }
    void SetPollInterval(unsigned int value) { m_pollInterval = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaPilotToneDetectorSpec::m_threshold, "threshold"),
                               OcaField(&OcaPilotToneDetectorSpec::m_frequency, "frequency"),
                               OcaField(&OcaPilotToneDetectorSpec::m_pollInterval, "pollInterval"));
    }

private:
    OcaDBr m_threshold;
    float m_frequency = GetDefaultValue<float>();
    unsigned int m_pollInterval = GetDefaultValue<unsigned int>();
};
