#pragma once

#include "astrel_global.h"

#include <cstdint>

// The platform event queue, drained after each select. Each entry holds an id and
// up to OcfPlatformEventDataSize data bytes; safe for any number of producer threads.

constexpr std::uint32_t OcfPlatformEventDataSize = 128;

// Queues an event with the first length bytes of data (at most 128).
ASTREL_EXPORT void SelectAddEvent(std::int32_t eventId, std::uint32_t length,
                                  const std::uint8_t *data);
// The oldest event; its data stays valid until it is removed.
ASTREL_EXPORT bool SelectGetEvent(std::int32_t &eventId, const std::uint8_t *&data);
ASTREL_EXPORT void SelectRemoveFirstEvent();
// Number of queued events.
ASTREL_EXPORT std::uint32_t SelectPendingEventCount();
