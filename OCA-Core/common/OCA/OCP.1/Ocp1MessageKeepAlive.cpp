#include "Ocp1MessageKeepAlive.h"

#include "IOcaReader.h"
#include "IOcaWriter.h"

void Ocp1MessageKeepAlive::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    writer.Write(m_heartbeatTime, cursor);
}

unsigned int Ocp1MessageKeepAlive::GetSize(IOcaWriter const &writer) const
{
    return writer.GetSize(m_heartbeatTime);
}

bool Ocp1MessageKeepAlive::Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                                     IOcaReader const &reader)
{
    if (m_messageType != OcaHeader::OCA_MSG_KEEP_ALIVE) {
        m_heartbeatTime = 0;
        return false;
    }
    return reader.Read(remaining, cursor, m_heartbeatTime);
}
