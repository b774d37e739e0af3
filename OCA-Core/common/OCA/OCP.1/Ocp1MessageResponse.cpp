#include "Ocp1MessageResponse.h"

#include "Ocp1MessageBody.h"

void Ocp1MessageResponse::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    writer.Write(GetSize(writer), cursor);
    writer.Write(m_handle, cursor);
    MarshalValue(m_status, cursor, writer);
    MarshalParameters(cursor, writer);
}

unsigned int Ocp1MessageResponse::GetSize(IOcaWriter const &writer) const
{
    return writer.GetSize(0u) + writer.GetSize(m_handle) + GetSizeValue(m_status, writer) +
        GetParametersSize(writer);
}

bool Ocp1MessageResponse::Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                                    IOcaReader const &reader)
{
    if (m_messageType != OcaHeader::OCA_MSG_RSP) {
        WriteParameters(0, OCASTATUS_OK);
        return false;
    }
    unsigned int handle = 0;
    OcaStatus status = OCASTATUS_OK;
    bool ok = Ocp1MessageBody::Read(*this, remaining, cursor, reader, [&] {
        return reader.Read(remaining, cursor, handle) &&
            UnmarshalValue(status, remaining, cursor, reader);
    });
    if (ok) {
        WriteParameters(handle, status);
    }
    return ok;
}
