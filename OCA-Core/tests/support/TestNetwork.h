#pragma once

#include "OcaNetwork.h"

#include <set>
#include <string>
#include <vector>

// A network agent without transport whose answers a test scripts; it records the calls of
// control security and the reset key in a shared log.
class TestNetwork : public OcaNetwork
{
public:
    TestNetwork(unsigned int objectNumber, std::vector<std::string> *callLog = nullptr);

    OcaStatus GetStatus(OcaNetworkStatus &status) const override;
    OcaStatus GetStatistics(OcaNetworkStatistics &statistics) const override;
    OcaStatus ResetStatistics() override { return OCASTATUS_OK; }
    OcaStatus Startup() override { return OCASTATUS_OK; }
    OcaStatus Pause() override { return OCASTATUS_OK; }
    OcaStatus Shutdown() override { return OCASTATUS_OK; }
    void AddSelectables(OcfSelectableSet &, OcfSelectableSet &, OcfSelectableSet &) override { }
    void HandleSelectables(OcfSelectableSet const &, OcfSelectableSet const &,
                           OcfSelectableSet const &) override
    { }
    bool SendOcaMessage(unsigned short, OcaMessageGeneral const &) override { return false; }
    bool SendOcaMessages(unsigned short, OcaHeader::OcaMessageType,
                         std::vector<OcaMessageGeneral const *> const &) override
    {
        return false;
    }
    bool HasPendingMessage() const override { return false; }
    void GetFirstPendingMessage(OcaMessageSessionID &) override { }
    void GetNewConnections(std::vector<unsigned short> &) override { }
    void GetConnectionsLost(std::vector<unsigned short> &) override { }
    void GetSessionsWithKeepAliveReceived(std::vector<unsigned short> &) override { }
    OcaStatus Connect(unsigned short, OcaConnectParameters const &, unsigned short &) override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    bool Disconnect(unsigned short) override { return false; }
    OcaStatus SendCommand(bool, unsigned short, unsigned int, unsigned int, OcaMethodID const &,
                          OcaMessageParameters const &) override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaStatus SendNotifications(OcaNotificationDeliveryMode, unsigned short,
                                OcaNetworkAddress const &,
                                std::vector<OcaMessageNotification const *> const &) override
    {
        return OCASTATUS_NOT_IMPLEMENTED;
    }
    OcaMessageGeneral *RetrieveMessage(OcaHeader::OcaMessageType) override { return nullptr; }
    void ReturnMessage(OcaMessageGeneral *) override { }
    bool EnableControlSecurity() override;
    bool DisableControlSecurity() override;
    OcaStatus SetResetKey(OcaBlobFixedLen<16> const &key,
                          OcaNetworkAddress const &address) override;
    OcaStatus SetIDAdvertisedValue(OcaNetworkNodeID const &) override { return idSetStatus; }
    OcaStatus SetSystemInterfacesValue(OcaList<OcaNetworkSystemInterfaceID> const &) override
    {
        return OCASTATUS_OK;
    }
    bool IsSecureSession(unsigned short sessionID) const override
    {
        return secureSessions.count(sessionID) > 0;
    }

    unsigned short headerCount() const { return GetMessageHeaderCount(); }

    bool securityResult = true;
    OcaStatus resetKeyStatus = OCASTATUS_OK;
    OcaStatus idSetStatus = OCASTATUS_OK;
    std::set<unsigned short> secureSessions;

private:
    void Record(char const *what);

    std::vector<std::string> *m_callLog;
};
