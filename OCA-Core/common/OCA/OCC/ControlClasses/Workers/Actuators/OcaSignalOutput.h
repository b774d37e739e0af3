#pragma once

#include "OcaActuator.h"

// Marks where a signal leaves a block; no members of its own.
class ASTREL_EXPORT OcaSignalOutput : public OcaActuator
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 19 } };

    OcaSignalOutput(unsigned int objectNumber, bool lockable, OcaString const &role,
                    OcaList<OcaPort> const &ports);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
};
