#pragma once

#include "OcaHeader.h"
#include "OcaHostMutexPool.h"

// The OCP.1 PDU header after the sync byte: protocol version, message size (the header's 9
// bytes plus all messages), message type and message count.
class ASTREL_EXPORT Ocp1MessageHeader : public OcaHeader
{
public:
    class Pool;

    static constexpr unsigned short m_latestProtocolVersion = 1;

    void WriteOcp1Parameters(OcaMessageType messageType, unsigned short messageCount,
                             unsigned int messageSize)
    {
        WriteParameters(messageType, messageCount);
        m_messageSize = messageSize;
    }

    unsigned short GetProtocolVersion() const { return m_protocolVersion; }
    unsigned int GetMessageSize() const { return m_messageSize; }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    // Refuses a type above 4 and a count of 0; on failure nothing changes.
    bool Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;

private:
    unsigned short m_protocolVersion = m_latestProtocolVersion;
    unsigned int m_messageSize = 0;
};

class ASTREL_EXPORT Ocp1MessageHeader::Pool : public OcaHostMutexPool<Ocp1MessageHeader>
{
public:
    explicit Pool(unsigned short count)
        : OcaHostMutexPool<Ocp1MessageHeader>(count)
    { }

protected:
    Ocp1MessageHeader *CreateObject() const override { return new Ocp1MessageHeader(); }
};
