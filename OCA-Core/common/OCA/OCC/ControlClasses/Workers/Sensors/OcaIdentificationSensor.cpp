#include "OcaIdentificationSensor.h"

#include "OcaClassLevel.h"
#include "OcfLog.h"

OcaIdentificationSensor::OcaIdentificationSensor(unsigned int objectNumber, bool lockable,
                                                 OcaString const &role,
                                                 OcaList<OcaPort> const &ports)
    : OcaSensor(objectNumber, lockable, role, ports)
{ }

OcaIdentificationSensor::~OcaIdentificationSensor()
{
    MutexGuard guard(*this);
    m_identifySubscriber = nullptr;
}

OCA_DEFINE_CLASS_LEVEL(OcaIdentificationSensor, OcaSensor,
                       OcaMethodTable<OcaIdentificationSensor> { nullptr, 0 })

bool OcaIdentificationSensor::AddEventSubscription(OcaEventID const &eventID,
                                                   IEventDelegate &eventDelegate)
{
    if (eventID.GetDefLevel() != CLASS_ID.GetLevel()) {
        return OcaSensor::AddEventSubscription(eventID, eventDelegate);
    }
    MutexGuard guard(*this);
    if (eventID.GetIndex() != 1) {
        OCA_LOG_WARNING("%s", "Invalid event id");
        return false;
    }
    if (m_identifySubscriber != nullptr) {
        OCA_LOG_WARNING("%s", "Trying to subscribe event delegate when already subscribed");
        return false;
    }
    m_identifySubscriber = &eventDelegate;
    return true;
}

void OcaIdentificationSensor::RemoveEventSubscription(OcaEventID const &eventID)
{
    if (eventID.GetDefLevel() != CLASS_ID.GetLevel()) {
        OcaSensor::RemoveEventSubscription(eventID);
        return;
    }
    MutexGuard guard(*this);
    if (eventID.GetIndex() == 1) {
        m_identifySubscriber = nullptr;
    } else {
        OCA_LOG_WARNING("%s", "Invalid event id");
    }
}

void OcaIdentificationSensor::Identify()
{
    MutexGuard guard(*this);
    IEventDelegate *subscriber = m_identifySubscriber;
    if (subscriber == nullptr) {
        return;
    }
    OcaEventData const eventData(OcaEvent(GetObjectNumber(), OcaEventID(4, 1)));
    subscriber->BeginEvent();
    guard.Release();
    subscriber->OnEvent(eventData);
    subscriber->EndEvent();
    guard.Take();
}
