#pragma once

#include "OcaActuator.h"

// An abstract level of the class tree that adds only its identity; it has no methods.
class ASTREL_EXPORT OcaBasicActuator : public OcaActuator
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 1 } };

    OcaBasicActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
};
