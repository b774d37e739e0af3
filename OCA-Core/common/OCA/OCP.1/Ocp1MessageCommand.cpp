#include "Ocp1MessageCommand.h"

#include "Ocp1MessageBody.h"

void Ocp1MessageCommand::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    writer.Write(GetSize(writer), cursor);
    writer.Write(m_handle, cursor);
    writer.Write(m_targetONo, cursor);
    m_methodID.Marshal(cursor, writer);
    MarshalParameters(cursor, writer);
}

unsigned int Ocp1MessageCommand::GetSize(IOcaWriter const &writer) const
{
    return writer.GetSize(0u) + writer.GetSize(m_handle) + writer.GetSize(m_targetONo) +
        m_methodID.GetSize(writer) + GetParametersSize(writer);
}

bool Ocp1MessageCommand::Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                                   IOcaReader const &reader)
{
    if (m_messageType != OcaHeader::OCA_MSG_CMD && m_messageType != OcaHeader::OCA_MSG_CMD_RRQ) {
        WriteParameters(0, 0, OcaMethodID());
        return false;
    }
    unsigned int handle = 0;
    unsigned int target = 0;
    OcaMethodID method;
    bool ok = Ocp1MessageBody::Read(*this, remaining, cursor, reader, [&] {
        return reader.Read(remaining, cursor, handle) && reader.Read(remaining, cursor, target) &&
            method.Unmarshal(remaining, cursor, reader);
    });
    if (ok) {
        WriteParameters(handle, target, method);
    }
    return ok;
}
