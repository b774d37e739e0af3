#pragma once

#include "OcfHostInterfaceEventHelper.h"
#include "astrel_global.h"

#include <cstdint>
#include <string>
#include <vector>

// Forwards the Dante node's platform events to one handler.
class ASTREL_EXPORT DanteNodeHelper
{
public:
    enum ReceiverStatus : std::uint8_t {};

    // Largest number of channels a flow event carries.
    static constexpr std::uint16_t MaxFlowChannels = 24;

    class ASTREL_EXPORT IDanteNodeChangedEventHandler
    {
    public:
        virtual ~IDanteNodeChangedEventHandler() = default;
        virtual void OnTxFlowCreated(std::uint16_t flowId, std::uint8_t count,
                                     const std::uint16_t *channels) = 0;
        virtual void OnTxFlowDeleted(std::uint16_t flowId) = 0;
        virtual void OnSubscriptionAdded(std::uint16_t id, const std::string &name) = 0;
        virtual void OnSubscriptionDeleted(std::uint16_t id) = 0;
        virtual void OnReceiveStatusChanged(std::uint16_t id, ReceiverStatus status) = 0;
    };

    class ASTREL_EXPORT EventHandlerDelegate : public OcfHostInterfaceEventHelper::IEventHandler
    {
    public:
        void HandleEvent(std::int32_t eventId, const std::uint8_t *data) override;
    };

    static bool Initialize();
    static void Shutdown();
    // False when a handler is registered already.
    static bool RegisterEventHandler(IDanteNodeChangedEventHandler &handler);
    static void UnregisterEventHandler(const IDanteNodeChangedEventHandler &handler);

private:
    static EventHandlerDelegate m_delegate;
    static IDanteNodeChangedEventHandler *m_eventHandler;
};

// Platform hooks.
ASTREL_EXPORT void GetDanteNodePlatformEventIDs(std::vector<std::int32_t> &eventIds);
// Decodes a node event payload (types 1 to 3) and calls the handler.
ASTREL_EXPORT void HandleDanteNodeEvent(DanteNodeHelper::IDanteNodeChangedEventHandler *handler,
                                        std::int32_t type, const std::uint8_t *data);
