#pragma once

#include "IOcaMarshal.h"
#include "OcaEnumTraits.h"
#include "astrel_global.h"

// The header of a group of messages of one type.
class ASTREL_EXPORT OcaHeader : public IOcaMarshal
{
public:
    enum OcaMessageType : int {
        OCA_MSG_CMD = 0,
        OCA_MSG_CMD_RRQ = 1,
        OCA_MSG_NTF = 2,
        OCA_MSG_RSP = 3,
        OCA_MSG_KEEP_ALIVE = 4,
    };

    void WriteParameters(OcaMessageType messageType, unsigned short messageCount)
    {
        m_messageType = messageType;
        m_messageCount = messageCount;
    }

    OcaMessageType GetMessageType() const { return m_messageType; }
    unsigned short GetMessageCount() const { return m_messageCount; }

protected:
    OcaMessageType m_messageType = OCA_MSG_CMD;
    unsigned short m_messageCount = 0;
};

OCA_ENUM_TRAITS(OcaHeader::OcaMessageType, unsigned char, 0, 4, 0, "MessageCommand",
                "MessageCommandResponseRequired", "MessageNotification", "MessageResponse",
                "MessageKeepalive");
