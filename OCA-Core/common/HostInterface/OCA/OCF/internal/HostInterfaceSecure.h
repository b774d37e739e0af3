#pragma once

// Secure (TLS with pre-shared key) connections. Not available on this platform: every
// operation fails, so secure control is never enabled.

#include "astrel_global.h"

#include <cstddef>
#include <cstdint>

// Yields the key for an identity into the buffer; returns the key length.
using HostInterfacePskGetter = unsigned int (*)(const char *identity, std::uint8_t *key,
                                                unsigned int maxKeyLength);

ASTREL_EXPORT void SetPSKGetterFunctionCallback(HostInterfacePskGetter getter);
ASTREL_EXPORT int SSLAccept(int socket);
ASTREL_EXPORT int SSLConnect(int socket, const char *pskIdentity);
ASTREL_EXPORT int SSLSend(int socket, const void *data, std::size_t length);
ASTREL_EXPORT int SSLReceivePending(int socket, int *count);
ASTREL_EXPORT int SSLReceive(int socket, void *buffer, std::size_t size, std::int32_t timeoutMs);
ASTREL_EXPORT int SSLClose(int socket);
