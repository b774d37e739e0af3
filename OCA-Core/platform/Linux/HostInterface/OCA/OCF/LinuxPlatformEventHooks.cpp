// Linux has no platform source of configuration or Dante node events.

#include "DanteNodeHelper.h"
#include "OcfConfigurationHelper.h"

void GetOcfConfigurationPlatformEventIDs(std::vector<std::int32_t> &eventIds)
{
    eventIds.clear();
}

void HandleOcfConfigurationEvent(OcfConfigurationHelper::IConfigurationChangedEventHandler *,
                                 std::int32_t, const std::uint8_t *)
{ }

void GetDanteNodePlatformEventIDs(std::vector<std::int32_t> &eventIds)
{
    eventIds.clear();
}
