#pragma once

#include "OcaCompound.h"
#include "OcaList.h"

// A transfer function: frequencies with their amplitudes and phases.
class OcaTransferFunction : public OcaCompound<OcaTransferFunction>
{
public:
    OcaTransferFunction() = default;
    OcaTransferFunction(OcaList<float> const &frequency, OcaList<float> const &amplitude,
                        OcaList<float> const &phase)
        : m_frequency(frequency)
        , m_amplitude(amplitude)
        , m_phase(phase)
    { }

    OcaList<float> const &GetFrequency() const { return m_frequency; }
    void SetFrequency(OcaList<float> const &value) { m_frequency = value; }
    OcaList<float> const &GetAmplitude() const { return m_amplitude; }
    void SetAmplitude(OcaList<float> const &value) { m_amplitude = value; }
    OcaList<float> const &GetPhase() const { return m_phase; }
    void SetPhase(OcaList<float> const &value) { m_phase = value; }

    // The three lists always have the same count.
    bool ReadIsValid() const
    {
        return m_frequency.GetCount() == m_amplitude.GetCount() &&
            m_frequency.GetCount() == m_phase.GetCount();
    }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaTransferFunction::m_frequency, "frequency"),
                               OcaField(&OcaTransferFunction::m_amplitude, "amplitude"),
                               OcaField(&OcaTransferFunction::m_phase, "phase"));
    }

private:
    OcaList<float> m_frequency;
    OcaList<float> m_amplitude;
    OcaList<float> m_phase;
};
