#pragma once

#include "OcaBlob.h"
#include "OcaMethodID.h"
#include "astrel_global.h"

class OcaEventData;

// One notification to deliver: the subscriber's event handler and method, its context and the
// event (not owned).
class ASTREL_EXPORT OcaNotificationData
{
public:
    OcaNotificationData() = default;
    OcaNotificationData(unsigned int targetONo, OcaMethodID const &methodID, OcaBlob const &context,
                        OcaEventData const *eventData)
        : m_targetONo(targetONo)
        , m_methodID(methodID)
        , m_context(context)
        , m_eventData(eventData)
    { }
    virtual ~OcaNotificationData() { m_eventData = nullptr; }
    OcaNotificationData(OcaNotificationData const &) = default;
    OcaNotificationData &operator=(OcaNotificationData const &) = default;

    unsigned int GetTargetONo() const { return m_targetONo; }
    OcaMethodID const &GetMethodID() const { return m_methodID; }
    OcaBlob const &GetContext() const { return m_context; }
    OcaEventData const *GetEventData() const { return m_eventData; }

private:
    unsigned int m_targetONo = 0;
    OcaMethodID m_methodID;
    OcaBlob m_context;
    OcaEventData const *m_eventData = nullptr;
};
