#pragma once

#include "OcfHostInterfaceEventHelper.h"
#include "astrel_global.h"

#include <cstdint>
#include <vector>

// Forwards the platform's configuration events (upgrade status) to one handler.
class ASTREL_EXPORT OcfConfigurationHelper
{
public:
    enum UpgradeStatus : std::int32_t {
        UpgradeStatusRunning = 1,
        UpgradeStatusFinished = 2,
        UpgradeStatusFailed = 3
    };

    class ASTREL_EXPORT IConfigurationChangedEventHandler
    {
    public:
        virtual ~IConfigurationChangedEventHandler() = default;
        virtual void OnUpgradeStatusChanged(UpgradeStatus status) = 0;
    };

    class ASTREL_EXPORT EventHandlerDelegate : public OcfHostInterfaceEventHelper::IEventHandler
    {
    public:
        void HandleEvent(std::int32_t eventId, const std::uint8_t *data) override;
    };

    static bool Initialize();
    static void Shutdown();
    // False when a handler is registered already.
    static bool RegisterEventHandler(IConfigurationChangedEventHandler &handler);
    static void UnregisterEventHandler(const IConfigurationChangedEventHandler &handler);

private:
    static EventHandlerDelegate m_delegate;
    static IConfigurationChangedEventHandler *m_eventHandler;
};

// Platform hooks.
ASTREL_EXPORT void GetOcfConfigurationPlatformEventIDs(std::vector<std::int32_t> &eventIds);
ASTREL_EXPORT void
HandleOcfConfigurationEvent(OcfConfigurationHelper::IConfigurationChangedEventHandler *handler,
                            std::int32_t eventId, const std::uint8_t *data);
