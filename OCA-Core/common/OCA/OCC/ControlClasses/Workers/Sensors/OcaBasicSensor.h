#pragma once

#include "OcaSensor.h"

// The level of the typed sensors; it has no methods of its own.
class ASTREL_EXPORT OcaBasicSensor : public OcaSensor
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 2, 1 } };

    OcaBasicSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                   OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
};
