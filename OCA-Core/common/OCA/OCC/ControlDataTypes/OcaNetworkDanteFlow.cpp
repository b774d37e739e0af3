#include "OcaNetworkDanteFlow.h"

OcaString OcaNetworkDanteFlow::ToString() const
{
    OcaString text;
    OcaAppendField(text, "flowID", m_flowID);
    text += OcaString(",");
    OcaAppendField(text, "mediaPorts", m_mediaPorts.GetCount());
    for (unsigned int port : m_mediaPorts.GetItems()) {
        text += OcaString(",");
        OcaAppendField(text, "ONo", port);
    }
    return text;
}
