#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A pan or balance position and the gain at the middle position, each within its own bounds.
class ASTREL_EXPORT OcaPanBalance : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 6 } };

    OcaPanBalance(unsigned int objectNumber, bool lockable, OcaString const &role,
                  OcaList<OcaPort> const &ports, float minimumPosition, float maximumPosition,
                  float minimumMidpointGain, float maximumMidpointGain);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetPositionValue(float &position) const;
    virtual OcaStatus SetPositionValue(float position) = 0;
    virtual OcaStatus GetMidpointGainValue(float &midpointGain) const;
    virtual OcaStatus SetMidpointGainValue(float midpointGain) = 0;

    OcaStatus GetPosition(float &position, float &minimum, float &maximum) const;
    OcaStatus SetPosition(float position);
    OcaStatus GetMidpointGain(float &midpointGain, float &minimum, float &maximum) const;
    OcaStatus SetMidpointGain(float midpointGain);

    static OcaPropertyDescriptor const &GetPositionPropertyDescriptor();
    static OcaPropertyDescriptor const &GetMidpointGainPropertyDescriptor();

private:
    float m_position;
    float const m_minimumPosition;
    float const m_maximumPosition;
    float m_midpointGain;
    float const m_minimumMidpointGain;
    float const m_maximumMidpointGain;
};
