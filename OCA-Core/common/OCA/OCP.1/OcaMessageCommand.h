#pragma once

#include "OcaMethodID.h"
#include "OcaParameterMessage.h"

// A command to a method of an object, with or without a response wanted.
class ASTREL_EXPORT OcaMessageCommand : public OcaParameterMessage
{
public:
    OcaMessageCommand(OcaHeader::OcaMessageType messageType, OcaMessageParameters::Pool &pool)
        : OcaParameterMessage(messageType, pool)
    { }

    void WriteParameters(unsigned int handle, unsigned int targetONo, OcaMethodID const &methodID)
    {
        m_handle = handle;
        m_targetONo = targetONo;
        m_methodID = methodID;
    }
    // Also copies the parameters; false when they do not fit this command's buffer.
    bool WriteParameters(unsigned int handle, unsigned int targetONo, OcaMethodID const &methodID,
                         OcaMessageParameters const &parameters)
    {
        WriteParameters(handle, targetONo, methodID);
        return CopyParameters(parameters);
    }

    unsigned int GetHandle() const { return m_handle; }
    unsigned int GetTargetONo() const { return m_targetONo; }
    OcaMethodID const &GetMethodID() const { return m_methodID; }

protected:
    void SetMessageType(OcaHeader::OcaMessageType messageType) { m_messageType = messageType; }

    unsigned int m_handle = 0;
    unsigned int m_targetONo = 0;
    OcaMethodID m_methodID;
};
