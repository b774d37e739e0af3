#pragma once

#include "OcaMessageCommand.h"
#include "Ocp1MessagePool.h"

// OCP.1 form of a command: size, handle, target, method, parameters.
class ASTREL_EXPORT Ocp1MessageCommand : public OcaMessageCommand
{
public:
    class Pool;

    Ocp1MessageCommand(OcaHeader::OcaMessageType messageType, OcaMessageParameters::Pool &pool)
        : OcaMessageCommand(messageType, pool)
    { }
    explicit Ocp1MessageCommand(OcaMessageParameters::Pool &pool)
        : Ocp1MessageCommand(OcaHeader::OCA_MSG_CMD, pool)
    { }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    bool Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;

private:
    friend class Pool;
};

// Commands of both types share one pool; RetrieveCommand sets the type.
class ASTREL_EXPORT Ocp1MessageCommand::Pool : public Ocp1ParameterMessagePool<Ocp1MessageCommand>
{
public:
    using Ocp1ParameterMessagePool<Ocp1MessageCommand>::Ocp1ParameterMessagePool;

    Ocp1MessageCommand *RetrieveCommand(OcaHeader::OcaMessageType messageType)
    {
        Ocp1MessageCommand *command = RetrieveObject();
        if (command) {
            command->SetMessageType(messageType);
        }
        return command;
    }
};
