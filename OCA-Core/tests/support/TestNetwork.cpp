#include "TestNetwork.h"

#include "Ocp1NetworkNodeID.h"

TestNetwork::TestNetwork(unsigned int objectNumber, std::vector<std::string> *callLog)
    : OcaNetwork(objectNumber, true, OcaString("network"), OCANETWORKLINKTYPE_ETHERNET_WIRED,
                 Ocp1NetworkNodeID(OcaString("node")), OCANETWORKCONTROLPROTOCOL_OCP01,
                 OCANETWORKMEDIAPROTOCOL_NONE, OcaList<OcaNetworkSystemInterfaceID>())
    , m_callLog(callLog)
{ }

void TestNetwork::Record(char const *what)
{
    if (m_callLog != nullptr) {
        m_callLog->push_back(std::to_string(GetObjectNumber()) + " " + what);
    }
}

OcaStatus TestNetwork::GetStatus(OcaNetworkStatus &status) const
{
    status = OCANETWORKSTATUS_READY;
    return OCASTATUS_OK;
}

OcaStatus TestNetwork::GetStatistics(OcaNetworkStatistics &statistics) const
{
    statistics = OcaNetworkStatistics(1, 2);
    return OCASTATUS_OK;
}

bool TestNetwork::EnableControlSecurity()
{
    Record("enable");
    return securityResult;
}

bool TestNetwork::DisableControlSecurity()
{
    Record("disable");
    return securityResult;
}

OcaStatus TestNetwork::SetResetKey(OcaBlobFixedLen<16> const &, OcaNetworkAddress const &)
{
    Record("key");
    return resetKeyStatus;
}
