#pragma once

#include "OcfHostInterfaceEventHelper.h"
#include "Ocp1HostInterfaceTypes.h"
#include "astrel_global.h"

#include <cstdint>
#include <string>
#include <vector>

// Static registry through which the OCP.1 network learns of network-configuration changes.
class ASTREL_EXPORT Ocp1NetworkHelper
{
public:
    class ASTREL_EXPORT INetworkChangedEventHandler
    {
    public:
        virtual ~INetworkChangedEventHandler() = default;
        virtual void OnInterfaceStatusChanged(std::uint32_t interfaceIndex, IPParametersType type,
                                              std::string ipAddress, std::uint8_t subnetMaskLength,
                                              std::string defaultGateway, std::string dnsServer,
                                              std::string dnsDomainName, std::uint64_t adapterSpeed,
                                              bool linkUp) = 0;
    };

    // Forwards platform events to the registered handler.
    class ASTREL_EXPORT EventHandlerDelegate : public OcfHostInterfaceEventHelper::IEventHandler
    {
    public:
        ~EventHandlerDelegate() override;
        void HandleEvent(std::int32_t eventId, const std::uint8_t *data) override;
    };

    // One slot: false when a handler is registered already.
    static bool RegisterEventHandler(INetworkChangedEventHandler &handler);
    static void UnregisterEventHandler(const INetworkChangedEventHandler &handler);
    static INetworkChangedEventHandler *GetEventHandler() { return m_eventHandler; }

    static bool Initialize();
    static void Shutdown();

private:
    // Platform hooks: the events that mean the network changed, and their handling.
    static void GetOcp1NetworkPlatformEventIDs(std::vector<std::int32_t> &eventIds);
    static void HandleOcp1NetworkEvent(INetworkChangedEventHandler *handler, std::int32_t eventId,
                                       const std::uint8_t *data);

    static INetworkChangedEventHandler *m_eventHandler;
    static EventHandlerDelegate m_delegate;
};
