#pragma once

#include "OcaBlobFixedLen.h"
#include "OcaList.h"
#include "OcaManager.h"
#include "OcaNetworkAddress.h"
#include "OcaSingleton.h"

class OcaNetwork;

// The manager that knows the device's network agents by object number.
class ASTREL_EXPORT OcaNetworkManager : public OcaManager
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 6 } };
    static constexpr unsigned int OBJECT_NUMBER = 6;

    static OcaNetworkManager *GetInstance();
    static void FreeInstance();

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    OcaStatus GetNetworks(OcaList<unsigned int> &networks) const;
    // The registered network with this object number, from the root block; null otherwise.
    OcaNetwork *GetNetwork(unsigned int objectNumber) const;
    bool AddNetwork(OcaNetwork const &network);
    void RemoveNetwork(OcaNetwork const &network);
    // Switch every network; on a refusal the networks before it are switched back.
    bool EnableControlSecurity();
    bool DisableControlSecurity();
    OcaStatus SetResetKey(OcaBlobFixedLen<16> const &key, OcaNetworkAddress const &address) const;
    // True when one of the networks carries this session securely.
    bool IsSecureSession(unsigned short sessionID) const;
    // True when one of the networks carries this session from the address's host.
    bool IsSessionPeerAddress(unsigned short sessionID, OcaNetworkAddress const &address) const;

    static OcaPropertyDescriptor const &GetNetworksPropertyDescriptor();

private:
    friend class OcaSingleton<OcaNetworkManager>;

    OcaNetworkManager();

    // The listed network at this position, or null when the root block no longer holds it.
    OcaNetwork *InternalGetListedNetwork(unsigned short position) const;
    bool SwitchControlSecurity(bool enable);
    // True when the test holds for one of the listed networks.
    template<typename Test> bool AnyNetwork(Test test) const;

    OcaList<unsigned int> m_networks;
};
