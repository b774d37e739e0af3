#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A signal delay in seconds within fixed bounds; the apply operation is the device's.
class ASTREL_EXPORT OcaDelay : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 7 } };

    OcaDelay(unsigned int objectNumber, bool lockable, OcaString const &role,
             OcaList<OcaPort> const &ports, float minimumDelayTime, float maximumDelayTime);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetDelayTimeValue(float &delayTime) const;
    virtual OcaStatus SetDelayTimeValue(float delayTime) = 0;

    OcaStatus GetDelayTime(float &delayTime, float &minimumDelayTime,
                           float &maximumDelayTime) const;
    OcaStatus SetDelayTime(float delayTime);

    static OcaPropertyDescriptor const &GetDelayTimePropertyDescriptor();

private:
    float m_delayTime;
    float const m_minimumDelayTime;
    float const m_maximumDelayTime;
};
