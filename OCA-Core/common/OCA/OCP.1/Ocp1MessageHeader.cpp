#include "Ocp1MessageHeader.h"

#include "OcaReadGuard.h"
#include "OcaValueTemplates.h"

void Ocp1MessageHeader::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    writer.Write(m_protocolVersion, cursor);
    writer.Write(m_messageSize, cursor);
    MarshalValue(m_messageType, cursor, writer);
    writer.Write(m_messageCount, cursor);
}

unsigned int Ocp1MessageHeader::GetSize(IOcaWriter const &writer) const
{
    return writer.GetSize(m_protocolVersion) + writer.GetSize(m_messageSize) +
        GetSizeValue(m_messageType, writer) + writer.GetSize(m_messageCount);
}

bool Ocp1MessageHeader::Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                                  IOcaReader const &reader)
{
    OcaReadGuard guard(remaining, cursor);
    unsigned short version = 0;
    unsigned int size = 0;
    OcaMessageType type = OCA_MSG_CMD;
    unsigned short count = 0;
    if (!reader.Read(remaining, cursor, version) || !reader.Read(remaining, cursor, size) ||
        !UnmarshalValue(type, remaining, cursor, reader) ||
        !reader.Read(remaining, cursor, count) || count == 0) {
        return false;
    }
    m_protocolVersion = version;
    m_messageSize = size;
    WriteParameters(type, count);
    return guard.Commit();
}
