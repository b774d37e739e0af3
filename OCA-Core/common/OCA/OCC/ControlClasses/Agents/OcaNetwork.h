#pragma once

#include "OcaAgent.h"
#include "OcaBlobFixedLen.h"
#include "OcaConnectFailure.h"
#include "OcaDummyReader.h"
#include "OcaDummyWriter.h"
#include "OcaHeader.h"
#include "OcaList.h"
#include "OcaMessageParameters.h"
#include "OcaNetworkAddress.h"
#include "OcaNetworkControlProtocol.h"
#include "OcaNetworkLinkType.h"
#include "OcaNetworkMediaProtocol.h"
#include "OcaNetworkNodeID.h"
#include "OcaNetworkStatistics.h"
#include "OcaNetworkStatus.h"
#include "OcaNetworkSystemInterfaceID.h"
#include "OcaNotificationDeliveryMode.h"

#include <atomic>
#include <vector>

class OcaConnectParameters;
class OcaMessageGeneral;
class OcaMessageNotification;
class OcfSelectableSet;
struct OcaMessageSessionID;

// An OCA network interface of the stack. The transport is the subclass's; the base keeps the
// AES70 properties, the media ports and the pool of message-parameter buffers.
class ASTREL_EXPORT OcaNetwork : public OcaAgent
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 1 } };

    using OcaDummyReader = ::OcaDummyReader;
    using OcaDummyWriter = ::OcaDummyWriter;

    OcaNetwork(unsigned int objectNumber, bool lockable, OcaString const &role,
               OcaNetworkLinkType linkType, OcaNetworkNodeID const &idAdvertised,
               OcaNetworkControlProtocol controlProtocol, OcaNetworkMediaProtocol mediaProtocol,
               OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces);
    ~OcaNetwork() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetStatus(OcaNetworkStatus &status) const = 0;
    virtual OcaStatus GetStatistics(OcaNetworkStatistics &statistics) const = 0;
    virtual OcaStatus ResetStatistics() = 0;
    virtual OcaStatus GetMediaPorts(OcaList<unsigned int> &mediaPorts) const;
    virtual OcaStatus Startup() = 0;
    virtual OcaStatus Pause() = 0;
    virtual OcaStatus Shutdown() = 0;
    // Registers the network and creates its parameter pool: connections, commands and
    // notifications in flight at most, and the byte size of every buffer.
    virtual bool Initialize(unsigned short connections, unsigned short commands,
                            unsigned short notifications, unsigned int bufferSize);
    virtual void Teardown();
    virtual void AddSelectables(OcfSelectableSet &readSet, OcfSelectableSet &writeSet,
                                OcfSelectableSet &exceptionSet) = 0;
    virtual void HandleSelectables(OcfSelectableSet const &readSet,
                                   OcfSelectableSet const &writeSet,
                                   OcfSelectableSet const &exceptionSet) = 0;
    virtual bool SendOcaMessage(unsigned short sessionID, OcaMessageGeneral const &message) = 0;
    virtual bool SendOcaMessages(unsigned short sessionID, OcaHeader::OcaMessageType messageType,
                                 std::vector<OcaMessageGeneral const *> const &messages) = 0;
    virtual bool HasPendingMessage() const = 0;
    virtual void GetFirstPendingMessage(OcaMessageSessionID &pending) = 0;
    virtual void GetNewConnections(std::vector<unsigned short> &sessions) = 0;
    virtual void GetConnectionsLost(std::vector<unsigned short> &sessions) = 0;
    virtual void GetSessionsWithKeepAliveReceived(std::vector<unsigned short> &sessions) = 0;
    virtual OcaStatus Connect(unsigned short heartbeatTime, OcaConnectParameters const &parameters,
                              unsigned short &sessionID) = 0;
    // As Connect, and says why no session came (None when one did). The default can tell no
    // more than that it failed.
    virtual OcaStatus TryConnect(unsigned short heartbeatTime, OcaConnectParameters const &parameters,
                                 unsigned short &sessionID, OcaConnectFailure &failure);
    virtual bool Disconnect(unsigned short sessionID) = 0;
    virtual IOcaWriter const &GetWriter() const { return m_writer; }
    virtual IOcaReader const &GetReader() const { return m_reader; }
    virtual OcaStatus SendCommand(bool responseRequired, unsigned short sessionID,
                                  unsigned int handle, unsigned int targetONo,
                                  OcaMethodID const &methodID,
                                  OcaMessageParameters const &parameters) = 0;
    virtual OcaStatus
    SendNotifications(OcaNotificationDeliveryMode deliveryMode, unsigned short sessionID,
                      OcaNetworkAddress const &destination,
                      std::vector<OcaMessageNotification const *> const &notifications) = 0;
    // A network media port enters and leaves the list by its object number.
    virtual OcaStatus AddNetworkMediaPort(OcaRoot const &port);
    virtual OcaStatus DeleteNetworkMediaPort(OcaRoot const &port);
    // Writes what the session's send queue holds as far as the transport takes it now.
    virtual void FlushSession(unsigned short sessionID);
    virtual OcaMessageGeneral *RetrieveMessage(OcaHeader::OcaMessageType messageType) = 0;
    virtual void ReturnMessage(OcaMessageGeneral *message) = 0;
    virtual bool EnableControlSecurity() = 0;
    virtual bool DisableControlSecurity() = 0;
    virtual OcaStatus SetResetKey(OcaBlobFixedLen<16> const &key, OcaNetworkAddress const &address);
    virtual bool HasReceivedDeviceResetRequest() const;
    virtual OcaStatus GetIDAdvertisedValue(OcaNetworkNodeID &idAdvertised) const;
    virtual OcaStatus SetIDAdvertisedValue(OcaNetworkNodeID const &idAdvertised) = 0;
    virtual OcaStatus
    GetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> &systemInterfaces) const;
    virtual OcaStatus
    SetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces) = 0;
    // True when this network carries the session securely.
    virtual bool IsSecureSession(unsigned short sessionID) const;
    // True when the address names the host of the session's peer (any port).
    virtual bool IsSessionPeerAddress(unsigned short sessionID,
                                      OcaNetworkAddress const &address) const;

    OcaStatus GetLinkType(OcaNetworkLinkType &linkType) const;
    OcaStatus GetControlProtocol(OcaNetworkControlProtocol &controlProtocol) const;
    OcaStatus GetMediaProtocol(OcaNetworkMediaProtocol &mediaProtocol) const;
    OcaStatus GetIDAdvertised(OcaNetworkNodeID &idAdvertised) const;
    OcaStatus SetIDAdvertised(OcaNetworkNodeID const &idAdvertised);
    OcaStatus GetSystemInterfaces(OcaList<OcaNetworkSystemInterfaceID> &systemInterfaces) const;
    OcaStatus SetSystemInterfaces(OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces);
    // Report a change of the interfaces or statistics; the caller holds no object mutex.
    void SystemInterfaceIDsChanged(OcaList<OcaNetworkSystemInterfaceID> const &systemInterfaces);
    void StatisticsChanged(OcaNetworkStatistics const &statistics);

    // Without the object's mutex: every command sent takes the pool, and the network's own
    // thread holds that mutex while it serves its sessions.
    OcaMessageParameters::Pool *GetMessageParameterPool() const;
    OcaMessageParameters::Pool *InternalGetMessageParameterPool() const { return m_pPool; }

    static OcaPropertyDescriptor const &GetLinkTypePropertyDescriptor();
    static OcaPropertyDescriptor const &GetIDAdvertisedPropertyDescriptor();
    static OcaPropertyDescriptor const &GetControlProtocolPropertyDescriptor();
    static OcaPropertyDescriptor const &GetMediaProtocolPropertyDescriptor();
    static OcaPropertyDescriptor const &GetStatusPropertyDescriptor();
    static OcaPropertyDescriptor const &GetSystemInterfacesPropertyDescriptor();
    static OcaPropertyDescriptor const &GetMediaPortsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetStatisticsPropertyDescriptor();

protected:
    unsigned short GetMessageHeaderCount() const { return m_messageHeaderCount; }

private:
    void DestroyPool();

    OcaNetworkLinkType const m_linkType;
    OcaNetworkNodeID m_idAdvertised;
    OcaNetworkControlProtocol const m_controlProtocol;
    OcaNetworkMediaProtocol const m_mediaProtocol;
    OcaList<OcaNetworkSystemInterfaceID> m_systemInterfaces;
    OcaList<unsigned int> m_mediaPorts;
    // Set once by Initialize and cleared by Teardown, both under the object's mutex.
    std::atomic<OcaMessageParameters::Pool *> m_pPool { nullptr };
    unsigned short m_messageHeaderCount = 0;
    OcaDummyReader m_reader;
    OcaDummyWriter m_writer;
};
