#pragma once


#include <cstdint>

// The platform event queue, drained after each select. Each entry holds an id and
// up to OcfPlatformEventDataSize data bytes; safe for any number of producer threads.

constexpr std::uint32_t OcfPlatformEventDataSize = 128;

// Queues an event with the first length bytes of data (at most 128).
void SelectAddEvent(std::int32_t eventId, std::uint32_t length,
                                  const std::uint8_t *data);
// The oldest event; its data stays valid until it is removed.
bool SelectGetEvent(std::int32_t &eventId, const std::uint8_t *&data);
void SelectRemoveFirstEvent();
// Number of queued events.
std::uint32_t SelectPendingEventCount();
