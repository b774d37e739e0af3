#pragma once

#include "OcaParameterMessage.h"
#include "OcaStatus.h"

// The answer to a command: its handle, the status and the method's results.
class ASTREL_EXPORT OcaMessageResponse : public OcaParameterMessage
{
public:
    explicit OcaMessageResponse(OcaMessageParameters::Pool &pool)
        : OcaParameterMessage(OcaHeader::OCA_MSG_RSP, pool)
    { }

    void WriteParameters(unsigned int handle, OcaStatus status)
    {
        m_handle = handle;
        m_status = status;
    }

    unsigned int GetHandle() const { return m_handle; }
    OcaStatus GetStatus() const { return m_status; }

protected:
    unsigned int m_handle = 0;
    OcaStatus m_status = OCASTATUS_OK;
};
