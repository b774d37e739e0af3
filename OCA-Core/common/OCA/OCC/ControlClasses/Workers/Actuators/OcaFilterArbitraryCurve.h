#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"
#include "OcaTransferFunction.h"

// A filter described by a sampled transfer function, each list's elements within their own
// bounds, and a sample rate.
class ASTREL_EXPORT OcaFilterArbitraryCurve : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 13 } };

    OcaFilterArbitraryCurve(unsigned int objectNumber, bool lockable, OcaString const &role,
                            OcaList<OcaPort> const &ports, float minimumFrequency,
                            float maximumFrequency, float minimumAmplitude, float maximumAmplitude,
                            float minimumPhase, float maximumPhase, float minimumSampleRate,
                            float maximumSampleRate);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetTransferFunctionValue(OcaTransferFunction &transferFunction) const;
    virtual OcaStatus SetTransferFunctionValue(OcaTransferFunction const &transferFunction) = 0;
    virtual OcaStatus GetSampleRateValue(float &rate) const;
    virtual OcaStatus SetSampleRateValue(float rate) = 0;

    OcaStatus GetTransferFunction(OcaTransferFunction &transferFunction) const;
    // An element beyond its bounds refuses the whole function with 7; NaN elements pass.
    OcaStatus SetTransferFunction(OcaTransferFunction const &transferFunction);
    OcaStatus GetSampleRate(float &rate, float &minimum, float &maximum) const;
    OcaStatus SetSampleRate(float rate);

    static OcaPropertyDescriptor const &GetTransferFunctionPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSampleRatePropertyDescriptor();

private:
    OcaTransferFunction m_transferFunction;
    float m_sampleRate;
    float const m_minimumFrequency;
    float const m_maximumFrequency;
    float const m_minimumAmplitude;
    float const m_maximumAmplitude;
    float const m_minimumPhase;
    float const m_maximumPhase;
    float const m_minimumSampleRate;
    float const m_maximumSampleRate;
};
