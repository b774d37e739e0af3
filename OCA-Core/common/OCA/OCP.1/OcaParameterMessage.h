#pragma once

#include "OcaMessageGeneral.h"
#include "OcaPooledParameters.h"

// A message that carries a parameter object from a pool (commands, notifications, responses).
class ASTREL_EXPORT OcaParameterMessage : public OcaMessageGeneral
{
public:
    OcaParameterMessage(OcaHeader::OcaMessageType messageType, OcaMessageParameters::Pool &pool)
        : OcaMessageGeneral(messageType)
        , m_parameters(pool)
    { }

    // False when the pool had no parameter object left: the message must not be used.
    bool HasParameters() const { return m_parameters.Get() != nullptr; }
    OcaMessageParameters *GetParameters() const { return m_parameters.Get(); }

    // The parameter object's Unmarshal.
    bool UnmarshalParameters(unsigned int &remaining, unsigned char const **cursor,
                             IOcaReader const &reader)
    {
        return HasParameters() && m_parameters.Get()->Unmarshal(remaining, cursor, reader);
    }

protected:
    bool CopyParameters(OcaMessageParameters const &parameters)
    {
        return HasParameters() && m_parameters.Get()->Assign(parameters);
    }
    // Count byte and data; a message without parameter object writes an empty list.
    void MarshalParameters(unsigned char **cursor, IOcaWriter const &writer) const
    {
        if (HasParameters()) {
            m_parameters.Get()->Marshal(cursor, writer);
        } else {
            writer.Write(static_cast<unsigned char>(0), cursor);
        }
    }
    unsigned int GetParametersSize(IOcaWriter const &writer) const
    {
        return HasParameters() ? m_parameters.Get()->GetSize(writer)
                               : writer.GetSize(static_cast<unsigned char>(0));
    }

private:
    OcaPooledParameters m_parameters;
};
