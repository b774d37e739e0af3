#pragma once

#include "OcaAgent.h"
#include "OcaBlob.h"

// An agent that receives notifications as calls of its method 3.1 and hands them on to
// OnEvent of its subclass.
class ASTREL_EXPORT OcaEventHandler : public OcaAgent
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 8 } };

    OcaEventHandler(unsigned int objectNumber, bool lockable, OcaString const &role);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    // The notification's session, subscriber context and event data; the whole parameter
    // buffer, reader and writer let the subclass read the event's further parameters.
    virtual void OnEvent(unsigned short sessionID, OcaBlob const &context,
                         OcaEventData const &eventData, IOcaReader const &reader,
                         IOcaWriter const &writer, OcaMessageParameters const &parameters) = 0;

    // The method to name as subscriber method: 3.1.
    static OcaMethodID const &GetOnEventMethodID();
};
