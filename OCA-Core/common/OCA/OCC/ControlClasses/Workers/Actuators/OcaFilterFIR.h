#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A finite impulse response filter: its coefficients and a sample rate. Property Length is
// the coefficient count minus one.
class ASTREL_EXPORT OcaFilterFIR : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 12 } };

    // Starts with minimum length + 1 zero coefficients (at most a list's 65535).
    OcaFilterFIR(unsigned int objectNumber, bool lockable, OcaString const &role,
                 OcaList<OcaPort> const &ports, unsigned int minimumLength,
                 unsigned int maximumLength, float minimumSampleRate, float maximumSampleRate);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetCoefficientsValue(OcaList<float> &coefficients) const;
    virtual OcaStatus SetCoefficientsValue(OcaList<float> const &coefficients) = 0;
    virtual OcaStatus GetSampleRateValue(float &rate) const;
    virtual OcaStatus SetSampleRateValue(float rate) = 0;

    OcaStatus GetLength(unsigned int &length, unsigned int &minimum, unsigned int &maximum) const;
    OcaStatus GetCoefficients(OcaList<float> &coefficients) const;
    // The current list again is accepted before any length check; a new count also announces
    // Length (4.1) after Coefficients (4.2).
    OcaStatus SetCoefficients(OcaList<float> const &coefficients);
    OcaStatus GetSampleRate(float &rate, float &minimum, float &maximum) const;
    OcaStatus SetSampleRate(float rate);

    static OcaPropertyDescriptor const &GetLengthPropertyDescriptor();
    static OcaPropertyDescriptor const &GetCoefficientsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSampleRatePropertyDescriptor();

private:
    unsigned int const m_minimumLength;
    unsigned int const m_maximumLength;
    OcaList<float> m_coefficients;
    float m_sampleRate;
    float const m_minimumSampleRate;
    float const m_maximumSampleRate;
};
