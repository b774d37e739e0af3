#include "OcaNetwork.h"

#include "OcaMethodTable.h"
#include "OcaNetworkManager.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

namespace {
OcaMethodHandler<OcaNetwork> const networkMethods[] = {
    &OcaMethodEntry<&OcaNetwork::GetLinkType>,
    &OcaMethodEntry<&OcaNetwork::GetIDAdvertised>,
    &OcaMethodEntry<&OcaNetwork::SetIDAdvertised>,
    &OcaMethodEntry<&OcaNetwork::GetControlProtocol>,
    &OcaMethodEntry<&OcaNetwork::GetMediaProtocol>,
    &OcaMethodEntry<&OcaNetwork::GetStatus>,
    &OcaMethodEntry<&OcaNetwork::GetStatistics>,
    &OcaMethodEntry<&OcaNetwork::ResetStatistics>,
    &OcaMethodEntry<&OcaNetwork::GetSystemInterfaces>,
    &OcaMethodEntry<&OcaNetwork::SetSystemInterfaces>,
    &OcaMethodEntry<&OcaNetwork::GetMediaPorts>,
    &OcaMethodEntry<&OcaNetwork::Startup>,
    &OcaMethodEntry<&OcaNetwork::Pause>,
    &OcaMethodEntry<&OcaNetwork::Shutdown>,
};
} // namespace

OcaNetwork::OcaNetwork(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaNetworkLinkType linkType, OcaNetworkNodeID const &idAdvertised,
                       OcaNetworkControlProtocol controlProtocol,
                       OcaNetworkMediaProtocol mediaProtocol,
                       OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces)
    : OcaAgent(objectNumber, lockable, role)
    , m_linkType(linkType)
    , m_idAdvertised(idAdvertised)
    , m_controlProtocol(controlProtocol)
    , m_mediaProtocol(mediaProtocol)
    , m_systemInterfaces(systemInterfaces)
{ }

OcaNetwork::~OcaNetwork()
{
    // A pool left by a missing Teardown still gives back its free buffers and its mutex.
    DestroyPool();
}

OcaStatus OcaNetwork::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                              unsigned short sessionID, OcaMethodID const &methodID,
                              OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaNetwork, OcaAgent>(*this, call, OcaMakeMethodTable(networkMethods));
}

OcaClassID const &OcaNetwork::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaNetwork::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

bool OcaNetwork::Initialize(unsigned short connections, unsigned short commands,
                            unsigned short notifications, unsigned int bufferSize)
{
    // Registered without the own mutex: the network manager's mutex comes first.
    bool const registered = OcaNetworkManager::GetInstance()->AddNetwork(*this);
    MutexGuard guard(*this);
    if (m_pPool != nullptr) {
        // Buffers of the existing pool may be lent out; it stays.
        OCA_LOG_WARNING("Network %u is initialised already; its parameter pool is kept",
                        GetObjectNumber());
        return registered;
    }
    unsigned short capacity = 0;
    if (commands != 0 || notifications != 0) {
        m_messageHeaderCount =
            static_cast<unsigned short>(connections + 2 * commands + notifications);
        capacity = static_cast<unsigned short>(notifications + 2 * commands + 2);
    }
    auto *pool = new OcaMessageParameters::Pool(capacity, bufferSize);
    pool->Initialize();
    m_pPool = pool;
    return registered;
}

void OcaNetwork::DestroyPool()
{
    if (OcaMessageParameters::Pool *pool = m_pPool.exchange(nullptr)) {
        pool->Terminate();
        delete pool;
    }
}

void OcaNetwork::Teardown()
{
    {
        MutexGuard guard(*this);
        DestroyPool();
    }
    OcaNetworkManager::GetInstance()->RemoveNetwork(*this);
}

OcaMessageParameters::Pool *OcaNetwork::GetMessageParameterPool() const
{
    return m_pPool;
}

OcaStatus OcaNetwork::GetMediaPorts(OcaList<unsigned int> &mediaPorts) const
{
    return ReadMember(m_mediaPorts, mediaPorts);
}

OcaStatus OcaNetwork::TryConnect(unsigned short heartbeatTime, OcaConnectParameters const &parameters,
                                 unsigned short &sessionID, OcaConnectFailure &failure)
{
    const OcaStatus status = Connect(heartbeatTime, parameters, sessionID);
    failure = status == OCASTATUS_OK ? OcaConnectFailure::None : OcaConnectFailure::Other;
    return status;
}

void OcaNetwork::FlushSession(unsigned short)
{ }

OcaStatus OcaNetwork::AddNetworkMediaPort(OcaRoot const &port)
{
    MutexGuard guard(*this);
    unsigned int const number = port.GetObjectNumber();
    if (m_mediaPorts.Contains(number)) {
        OCA_LOG_ERROR("Network media port %u already associated with network %u", number,
                      GetObjectNumber());
        return OCASTATUS_INVALID_REQUEST;
    }
    m_mediaPorts.Add(number);
    OcaList<unsigned int> const mediaPorts = m_mediaPorts;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 7), mediaPorts, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return OCASTATUS_OK;
}

OcaStatus OcaNetwork::DeleteNetworkMediaPort(OcaRoot const &port)
{
    MutexGuard guard(*this);
    unsigned int const number = port.GetObjectNumber();
    if (!m_mediaPorts.Contains(number)) {
        OCA_LOG_ERROR("Network media port %u not associated with network %u", number,
                      GetObjectNumber());
        return OCASTATUS_INVALID_REQUEST;
    }
    m_mediaPorts.RemoveElement(number);
    OcaList<unsigned int> const mediaPorts = m_mediaPorts;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 7), mediaPorts, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    return OCASTATUS_OK;
}

OcaStatus OcaNetwork::SetResetKey(OcaBlobFixedLen<16> const &, OcaNetworkAddress const &)
{
    return OCASTATUS_OK;
}

bool OcaNetwork::HasReceivedDeviceResetRequest() const
{
    return false;
}

bool OcaNetwork::IsSecureSession(unsigned short) const
{
    return false;
}

bool OcaNetwork::IsSessionPeerAddress(unsigned short, OcaNetworkAddress const &) const
{
    return false;
}

OcaStatus OcaNetwork::GetIDAdvertisedValue(OcaNetworkNodeID &idAdvertised) const
{
    idAdvertised = m_idAdvertised;
    return OCASTATUS_OK;
}

OcaStatus
OcaNetwork::GetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> &systemInterfaces) const
{
    systemInterfaces = m_systemInterfaces;
    return OCASTATUS_OK;
}

OcaStatus OcaNetwork::GetLinkType(OcaNetworkLinkType &linkType) const
{
    return ReadMember(m_linkType, linkType);
}

OcaStatus OcaNetwork::GetControlProtocol(OcaNetworkControlProtocol &controlProtocol) const
{
    return ReadMember(m_controlProtocol, controlProtocol);
}

OcaStatus OcaNetwork::GetMediaProtocol(OcaNetworkMediaProtocol &mediaProtocol) const
{
    return ReadMember(m_mediaProtocol, mediaProtocol);
}

OcaStatus OcaNetwork::GetIDAdvertised(OcaNetworkNodeID &idAdvertised) const
{
    MutexGuard guard(*this);
    return GetIDAdvertisedValue(idAdvertised);
}

OcaStatus OcaNetwork::SetIDAdvertised(OcaNetworkNodeID const &idAdvertised)
{
    return SetHookedProperty(
        m_idAdvertised, idAdvertised, OcaPropertyID(3, 2),
        [this](OcaNetworkNodeID &value) { return GetIDAdvertisedValue(value); },
        [this](OcaNetworkNodeID const &value) { return SetIDAdvertisedValue(value); },
        OcaValueSetOptions { false, true, OCA_LOG_SOURCE });
}

OcaStatus
OcaNetwork::GetSystemInterfaces(OcaList<OcaNetworkSystemInterfaceID> &systemInterfaces) const
{
    MutexGuard guard(*this);
    return GetSystemInterfacesValue(systemInterfaces);
}

OcaStatus
OcaNetwork::SetSystemInterfaces(OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces)
{
    using List = OcaList<OcaNetworkSystemInterfaceID>;
    return SetHookedProperty(
        m_systemInterfaces, systemInterfaces, OcaPropertyID(3, 6),
        [this](List &value) { return GetSystemInterfacesValue(value); },
        [this](List const &value) { return SetSystemInterfacesValue(value); },
        OcaValueSetOptions { false, true, OCA_LOG_SOURCE });
}

void OcaNetwork::SystemInterfaceIDsChanged(
    OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces)
{
    ReportPropertyChanged(OcaPropertyID(3, 6), systemInterfaces,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

void OcaNetwork::StatisticsChanged(OcaNetworkStatistics const &statistics)
{
    ReportPropertyChanged(OcaPropertyID(3, 8), statistics, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetwork, LinkType, 3, 1, OCABASEDATATYPE_UINT8, 3, 1, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetwork, IDAdvertised, 3, 2, OCABASEDATATYPE_NONE, 3, 2, 3, 3)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetwork, ControlProtocol, 3, 3, OCABASEDATATYPE_UINT8, 3, 4, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetwork, MediaProtocol, 3, 4, OCABASEDATATYPE_UINT8, 3, 5, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetwork, Status, 3, 5, OCABASEDATATYPE_UINT8, 3, 6, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetwork, SystemInterfaces, 3, 6, OCABASEDATATYPE_NONE, 3, 9, 3,
                               10)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetwork, MediaPorts, 3, 7, OCABASEDATATYPE_NONE, 3, 11, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaNetwork, Statistics, 3, 8, OCABASEDATATYPE_NONE, 3, 7, 0, 0)
