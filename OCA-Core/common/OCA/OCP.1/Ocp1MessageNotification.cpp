#include "Ocp1MessageNotification.h"

#include "Ocp1MessageBody.h"

void Ocp1MessageNotification::Marshal(unsigned char **cursor, IOcaWriter const &writer) const
{
    writer.Write(GetSize(writer), cursor);
    writer.Write(m_targetONo, cursor);
    m_methodID.Marshal(cursor, writer);
    MarshalParameters(cursor, writer);
}

unsigned int Ocp1MessageNotification::GetSize(IOcaWriter const &writer) const
{
    return writer.GetSize(0u) + writer.GetSize(m_targetONo) + m_methodID.GetSize(writer) +
        GetParametersSize(writer);
}

bool Ocp1MessageNotification::Unmarshal(unsigned int &remaining, unsigned char const **cursor,
                                        IOcaReader const &reader)
{
    if (m_messageType != OcaHeader::OCA_MSG_NTF) {
        WriteParameters(0, OcaMethodID());
        return false;
    }
    unsigned int target = 0;
    OcaMethodID method;
    bool ok = Ocp1MessageBody::Read(*this, remaining, cursor, reader, [&] {
        return reader.Read(remaining, cursor, target) &&
            method.Unmarshal(remaining, cursor, reader);
    });
    if (ok) {
        WriteParameters(target, method);
    }
    return ok;
}
