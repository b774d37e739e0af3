#include "OcaNetworkManager.h"

#include "OcaBlock.h"
#include "OcaMethodTable.h"
#include "OcaNetwork.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

namespace {
OcaMethodHandler<OcaNetworkManager> const networkManagerMethods[] = {
    &OcaMethodEntry<&OcaNetworkManager::GetNetworks>,
};

bool Switch(OcaNetwork &network, bool enable)
{
    return enable ? network.EnableControlSecurity() : network.DisableControlSecurity();
}
} // namespace

OcaNetworkManager *OcaNetworkManager::GetInstance()
{
    return OcaSingleton<OcaNetworkManager>::Get();
}

void OcaNetworkManager::FreeInstance()
{
    OcaSingleton<OcaNetworkManager>::Free();
}

OcaNetworkManager::OcaNetworkManager()
    : OcaManager(OBJECT_NUMBER, OcaString("NetworkManager"), OcaString("NetworkManager"))
{ }

OcaStatus OcaNetworkManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                     unsigned short sessionID, OcaMethodID const &methodID,
                                     OcaMessageParameters const &parameters,
                                     OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaNetworkManager, OcaManager>(
        *this, call, OcaMakeMethodTable(networkManagerMethods));
}

OcaClassID const &OcaNetworkManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaNetworkManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

OcaStatus OcaNetworkManager::GetNetworks(OcaList<unsigned int> &networks) const
{
    return ReadMember(m_networks, networks);
}

OcaNetwork *OcaNetworkManager::GetNetwork(unsigned int objectNumber) const
{
    MutexGuard guard(*this);
    if (!m_networks.Contains(objectNumber)) {
        return nullptr;
    }
    return dynamic_cast<OcaNetwork *>(OcaBlock::GetRootBlock()->GetObject(objectNumber));
}

OcaNetwork *OcaNetworkManager::InternalGetListedNetwork(unsigned short position) const
{
    return dynamic_cast<OcaNetwork *>(
        OcaBlock::GetRootBlock()->GetObject(m_networks.GetItem(position)));
}

bool OcaNetworkManager::AddNetwork(OcaNetwork const &network)
{
    MutexGuard guard(*this);
    if (m_networks.Contains(network.GetObjectNumber())) {
        return false;
    }
    m_networks.Add(network.GetObjectNumber());
    OcaList<unsigned int> const networks = m_networks;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 1), networks, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return true;
}

void OcaNetworkManager::RemoveNetwork(OcaNetwork const &network)
{
    MutexGuard guard(*this);
    if (!m_networks.Contains(network.GetObjectNumber())) {
        return;
    }
    m_networks.RemoveElement(network.GetObjectNumber());
    OcaList<unsigned int> const networks = m_networks;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 1), networks, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
}

bool OcaNetworkManager::SwitchControlSecurity(bool enable)
{
    MutexGuard guard(*this);
    for (unsigned short i = 0; i < m_networks.GetCount(); ++i) {
        OcaNetwork *network = InternalGetListedNetwork(i);
        if (network == nullptr || Switch(*network, enable)) {
            continue;
        }
        for (unsigned short j = 0; j < i; ++j) {
            OcaNetwork *before = InternalGetListedNetwork(j);
            if (before != nullptr) {
                Switch(*before, !enable);
            }
        }
        return false;
    }
    return true;
}

bool OcaNetworkManager::EnableControlSecurity()
{
    return SwitchControlSecurity(true);
}

bool OcaNetworkManager::DisableControlSecurity()
{
    return SwitchControlSecurity(false);
}

OcaStatus OcaNetworkManager::SetResetKey(OcaBlobFixedLen<16> const &key,
                                         OcaNetworkAddress const &address) const
{
    MutexGuard guard(*this);
    for (unsigned short i = 0; i < m_networks.GetCount(); ++i) {
        OcaNetwork *network = InternalGetListedNetwork(i);
        if (network == nullptr) {
            continue;
        }
        OcaStatus const status = network->SetResetKey(key, address);
        if (status != OCASTATUS_OK) {
            OCA_LOG_ERROR("Unable to set reset key on network %u (rc = %d)", m_networks.GetItem(i),
                          static_cast<int>(status));
            return status;
        }
    }
    return OCASTATUS_OK;
}

bool OcaNetworkManager::IsSecureSession(unsigned short sessionID) const
{
    return AnyNetwork([&](OcaNetwork const &network) { return network.IsSecureSession(sessionID); });
}

bool OcaNetworkManager::IsSessionPeerAddress(unsigned short sessionID,
                                             OcaNetworkAddress const &address) const
{
    return AnyNetwork([&](OcaNetwork const &network) {
        return network.IsSessionPeerAddress(sessionID, address);
    });
}

template<typename Test> bool OcaNetworkManager::AnyNetwork(Test test) const
{
    MutexGuard guard(*this);
    for (unsigned short i = 0; i < m_networks.GetCount(); ++i) {
        OcaNetwork *network = InternalGetListedNetwork(i);
        if (network != nullptr && test(*network)) {
            return true;
        }
    }
    return false;
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetworkManager, Networks, 3, 1, OCABASEDATATYPE_NONE, 3, 1, 0, 0)
