#pragma once

#include "OcaDelay.h"
#include "OcaDelayValue.h"

// A delay with a unit (time, distance or samples), kept in step with the base's delay time
// through the device's conversion. A change through SetDelayTime alone leaves the delay
// value as it is.
class ASTREL_EXPORT OcaDelayExtended : public OcaDelay
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 1, 7, 1 } };

    OcaDelayExtended(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaList<OcaPort> const &ports, float minimumDelayTime, float maximumDelayTime);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetDelayValueValue(OcaDelayValue &delayValue) const;
    virtual OcaStatus SetDelayValueValue(OcaDelayValue const &delayValue) = 0;
    // The same delay expressed in another unit.
    virtual OcaDelayValue ConvertDelayValue(OcaDelayValue const &delayValue,
                                            OcaDelayUnit unit) const = 0;

    // The value with the base's bounds in the value's unit; the status of the base's
    // GetDelayTime unless the value cannot be read.
    OcaStatus GetDelayValue(OcaDelayValue &delayValue, OcaDelayValue &minimum,
                            OcaDelayValue &maximum) const;
    // Applies and stores the value, then sets the base's delay time to it in seconds; when
    // that refuses, its status, the value kept and no event for the value.
    OcaStatus SetDelayValue(OcaDelayValue const &delayValue);
    OcaStatus GetDelayValueConverted(OcaDelayUnit unit, OcaDelayValue &delayValue) const;

    static OcaPropertyDescriptor const &GetDelayValuePropertyDescriptor();

private:
    OcaDelayValue m_delayValue;
};
