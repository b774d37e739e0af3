#pragma once

#include "OcaBlob.h"
#include "OcaEventData.h"
#include "OcaMethodID.h"
#include "OcaParameterMessage.h"

// Delivers an event to a subscriber's event handler method.
class ASTREL_EXPORT OcaMessageNotification : public OcaParameterMessage
{
public:
    explicit OcaMessageNotification(OcaMessageParameters::Pool &pool)
        : OcaParameterMessage(OcaHeader::OCA_MSG_NTF, pool)
    { }

    void WriteParameters(unsigned int targetONo, OcaMethodID const &methodID)
    {
        m_targetONo = targetONo;
        m_methodID = methodID;
    }
    // Also writes the two parameters: the subscription's context, then the event data.
    bool WriteParameters(unsigned int targetONo, OcaMethodID const &methodID,
                         OcaBlob const &context, OcaEventData const &eventData,
                         IOcaWriter const &writer)
    {
        WriteParameters(targetONo, methodID);
        return HasParameters() &&
            GetParameters()->WriteParameters(
                std::tuple<OcaBlob const &, OcaEventData const &>(context, eventData), writer);
    }

    unsigned int GetTargetONo() const { return m_targetONo; }
    OcaMethodID const &GetMethodID() const { return m_methodID; }

protected:
    unsigned int m_targetONo = 0;
    OcaMethodID m_methodID;
};
