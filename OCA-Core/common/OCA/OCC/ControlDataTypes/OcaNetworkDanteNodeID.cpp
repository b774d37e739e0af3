#include "OcaNetworkDanteNodeID.h"

#include "OcaDanteText.h"
#include "OcaReadGuard.h"
#include "OcfLog.h"

OcaNetworkDanteNodeID::OcaNetworkDanteNodeID(OcaString const &text)
    : OcaNetworkNodeID(OcaDanteText::ToBlob(text))
    , m_text(text)
{ }

bool OcaNetworkDanteNodeID::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                                      IOcaReader const &reader)
{
    OcaReadGuard guard(bytesLeft, cursor);
    OcaString text;
    if (!OcaNetworkNodeID::Unmarshal(bytesLeft, cursor, reader) ||
        !OcaDanteText::FromBlob(GetValue(), text)) {
        *this = OcaNetworkDanteNodeID();
        return false;
    }
    m_text = text;
    return guard.Commit();
}

OcaNetworkDanteNodeID *OcaNetworkDanteNodeID::CreateFromBase(OcaNetworkNodeID const &base)
{
    OcaString text;
    if (!OcaDanteText::FromBlob(base.GetValue(), text)) {
        OCA_LOG_WARNING("Network address not an OcaNetworkDanteNodeID");
        return nullptr;
    }
    return new OcaNetworkDanteNodeID(text);
}
