#include "Ocp1NetworkNodeID.h"

#include "OcfLog.h"
#include "Ocp1BlobCodec.h"

Ocp1NetworkNodeID::Ocp1NetworkNodeID(OcaString const &nodeID)
    : m_nodeID(nodeID)
{
    UpdateBlob();
}

Ocp1NetworkNodeID::Ocp1NetworkNodeID(Ocp1NetworkNodeID const &other)
    : OcaNetworkNodeID(other)
    , m_nodeID(other.m_nodeID)
{
    UpdateBlob();
}

Ocp1NetworkNodeID &Ocp1NetworkNodeID::operator=(Ocp1NetworkNodeID const &other)
{
    OcaNetworkNodeID::operator=(other);
    m_nodeID = other.m_nodeID;
    return *this;
}

void Ocp1NetworkNodeID::UpdateBlob()
{
    SetValue(Ocp1ToBlob(m_nodeID));
}

bool Ocp1NetworkNodeID::GetValuesFromBase(OcaNetworkNodeID const &base, OcaString &nodeID)
{
    return Ocp1FromBlob(base.GetValue(), true, nodeID);
}

Ocp1NetworkNodeID *Ocp1NetworkNodeID::CreateFromBase(OcaNetworkNodeID const &base)
{
    OcaString nodeID;
    if (!GetValuesFromBase(base, nodeID)) {
        OCA_LOG_WARNING("%s", "Network node ID not an Ocp1NetworkNodeID");
        return nullptr;
    }
    return new Ocp1NetworkNodeID(nodeID);
}

bool Ocp1NetworkNodeID::Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                                  IOcaReader const &reader)
{
    return OcaNetworkNodeID::Unmarshal(bytesLeft, cursor, reader) &&
        GetValuesFromBase(*this, m_nodeID);
}
