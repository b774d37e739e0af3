#pragma once

#include "OcaBasicSensor.h"

// A boolean reading.
class ASTREL_EXPORT OcaBooleanSensor : public OcaBasicSensor
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 2, 1, 1 } };

    OcaBooleanSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetReadingValue(bool &reading) const = 0;

    OcaStatus GetReading(bool &reading) const;
    // For the device: announces the reading (5.1) every time.
    void ReadingChanged(bool reading);

    static OcaPropertyDescriptor const &GetReadingPropertyDescriptor();
};
