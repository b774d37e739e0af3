#pragma once

#include "OcaSensor.h"

// Raises the Identify event (4.1) for its one subscriber; no methods of its own.
class ASTREL_EXPORT OcaIdentificationSensor : public OcaSensor
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 2, 6 } };

    OcaIdentificationSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                            OcaList<OcaPort> const &ports);
    ~OcaIdentificationSensor() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    // Event 4.1 holds one subscriber, not owned; other levels go to the root.
    bool AddEventSubscription(OcaEventID const &eventID, IEventDelegate &eventDelegate) override;
    void RemoveEventSubscription(OcaEventID const &eventID) override;

    // For the device: raises Identify when there is a subscriber.
    void Identify();

private:
    IEventDelegate *m_identifySubscriber = nullptr;
};
