#pragma once

#include "OcaMessageResponse.h"
#include "Ocp1MessagePool.h"

// OCP.1 form of a response: size, handle, status, parameters.
class ASTREL_EXPORT Ocp1MessageResponse : public OcaMessageResponse
{
public:
    using Pool = Ocp1ParameterMessagePool<Ocp1MessageResponse>;

    using OcaMessageResponse::OcaMessageResponse;

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    bool Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;
};
