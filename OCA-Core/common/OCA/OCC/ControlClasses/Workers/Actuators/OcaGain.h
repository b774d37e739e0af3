#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A gain in dB within fixed bounds.
class ASTREL_EXPORT OcaGain : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 5 } };

    OcaGain(unsigned int objectNumber, bool lockable, OcaString const &role,
            OcaList<OcaPort> const &ports, float minimumGain, float maximumGain);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetGainValue(float &gain) const;
    virtual OcaStatus SetGainValue(float gain) = 0;

    OcaStatus GetGain(float &gain, float &minimumGain, float &maximumGain) const;
    OcaStatus SetGain(float gain);

    static OcaPropertyDescriptor const &GetGainPropertyDescriptor();

private:
    float m_gain;
    float const m_minimumGain;
    float const m_maximumGain;
};
