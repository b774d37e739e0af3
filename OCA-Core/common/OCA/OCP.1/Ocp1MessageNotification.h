#pragma once

#include "OcaMessageNotification.h"
#include "Ocp1MessagePool.h"

// OCP.1 form of a notification: size, target, method, parameters (context, event data).
class ASTREL_EXPORT Ocp1MessageNotification : public OcaMessageNotification
{
public:
    using Pool = Ocp1ParameterMessagePool<Ocp1MessageNotification>;

    using OcaMessageNotification::OcaMessageNotification;

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    bool Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;
};
