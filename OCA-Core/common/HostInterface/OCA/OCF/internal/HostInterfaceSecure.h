#pragma once

// Secure (TLS with pre-shared key) connections. Not available on this platform: every
// operation fails, so secure control is never enabled.


#include <cstddef>
#include <cstdint>

// Yields the key for an identity into the buffer; returns the key length.
using HostInterfacePskGetter = unsigned int (*)(const char *identity, std::uint8_t *key,
                                                unsigned int maxKeyLength);

void SetPSKGetterFunctionCallback(HostInterfacePskGetter getter);
int SSLAccept(int socket);
int SSLConnect(int socket, const char *pskIdentity);
int SSLSend(int socket, const void *data, std::size_t length);
int SSLReceivePending(int socket, int *count);
int SSLReceive(int socket, void *buffer, std::size_t size, std::int32_t timeoutMs);
int SSLClose(int socket);
