#pragma once

#include "OcaLevelMeterLaw.h"
#include "OcaLevelSensor.h"

// A level sensor with a metering law.
class ASTREL_EXPORT OcaAudioLevelSensor : public OcaLevelSensor
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 2, 2, 1 } };

    OcaAudioLevelSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                        OcaList<OcaPort> const &ports, float minimum, float maximum,
                        OcaLevelMeterLaw law);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetLawValue(OcaLevelMeterLaw &law) const;
    virtual OcaStatus SetLawValue(OcaLevelMeterLaw law) = 0;

    OcaStatus GetLaw(OcaLevelMeterLaw &law) const;
    // Takes any value: only the message reader limits it to 0..8. Announces the stored law.
    OcaStatus SetLaw(OcaLevelMeterLaw law);

    static OcaPropertyDescriptor const &GetLawPropertyDescriptor();

private:
    OcaLevelMeterLaw m_law;
};
