#include "OcaNetworkDanteMediaPortID.h"

#include "OcaDanteText.h"
#include "OcaReadGuard.h"
#include "OcfLog.h"

OcaNetworkDanteMediaPortID::OcaNetworkDanteMediaPortID(OcaString const &text)
    : OcaNetworkMediaPortID(OcaDanteText::ToBlob(text))
    , m_text(text)
{ }

bool OcaNetworkDanteMediaPortID::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                                           IOcaReader const &reader)
{
    OcaReadGuard guard(bytesLeft, cursor);
    OcaString text;
    if (!OcaNetworkMediaPortID::Unmarshal(bytesLeft, cursor, reader) ||
        !OcaDanteText::FromBlob(GetValue(), text)) {
        *this = OcaNetworkDanteMediaPortID();
        return false;
    }
    m_text = text;
    return guard.Commit();
}

OcaNetworkDanteMediaPortID *
OcaNetworkDanteMediaPortID::CreateFromBase(OcaNetworkMediaPortID const &base)
{
    OcaString text;
    if (!OcaDanteText::FromBlob(base.GetValue(), text)) {
        OCA_LOG_WARNING("Network address not an OcaNetworkDanteMediaPortID");
        return nullptr;
    }
    return new OcaNetworkDanteMediaPortID(text);
}
