#pragma once

#include "OcaHeader.h"

// Common base of the four message kinds; the type is fixed at construction.
class ASTREL_EXPORT OcaMessageGeneral : public IOcaMarshal
{
public:
    explicit OcaMessageGeneral(OcaHeader::OcaMessageType messageType)
        : m_messageType(messageType)
    { }

    OcaHeader::OcaMessageType GetMessageType() const { return m_messageType; }

protected:
    OcaHeader::OcaMessageType m_messageType;
};
