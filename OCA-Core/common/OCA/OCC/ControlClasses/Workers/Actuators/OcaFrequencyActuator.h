#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A frequency in hertz within fixed bounds.
class ASTREL_EXPORT OcaFrequencyActuator : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 8 } };

    OcaFrequencyActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                         OcaList<OcaPort> const &ports, float minimumFrequency,
                         float maximumFrequency);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetFrequencyValue(float &frequency) const;
    virtual OcaStatus SetFrequencyValue(float frequency) = 0;

    OcaStatus GetFrequency(float &frequency, float &minimumFrequency,
                           float &maximumFrequency) const;
    OcaStatus SetFrequency(float frequency);

    static OcaPropertyDescriptor const &GetFrequencyPropertyDescriptor();

private:
    float m_frequency;
    float const m_minimumFrequency;
    float const m_maximumFrequency;
};
