#pragma once

#include "OcaMessageKeepAlive.h"
#include "Ocp1MessagePool.h"

// OCP.1 form of a keep-alive: the heartbeat time as uint16.
class ASTREL_EXPORT Ocp1MessageKeepAlive : public OcaMessageKeepAlive
{
public:
    using Pool = Ocp1PlainMessagePool<Ocp1MessageKeepAlive>;

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    bool Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;
};
