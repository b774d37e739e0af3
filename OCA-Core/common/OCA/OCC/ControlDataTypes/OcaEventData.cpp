#include "OcaEventData.h"

void OcaEventData::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    m_event.Marshal(cursor, writer);
}

bool OcaEventData::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                             IOcaReader const &reader)
{
    return m_event.Unmarshal(bytesLeft, cursor, reader);
}

unsigned int OcaEventData::GetSize(IOcaWriter const &writer) const
{
    return m_event.GetSize(writer);
}

bool OcaEventData::operator==(OcaEventData const &other) const
{
    return m_event == other.m_event;
}

OcaString OcaEventData::ToString() const
{
    OcaString text;
    OcaAppendField(text, "event", m_event);
    return text;
}

OcaEventData *OcaEventData::Clone() const
{
    return new OcaEventData(*this);
}
