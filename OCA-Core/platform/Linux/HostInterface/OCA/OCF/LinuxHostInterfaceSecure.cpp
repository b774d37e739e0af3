// No TLS on this platform: every secure operation fails and no key is kept.

#include "HostInterfaceSecure.h"

void SetPSKGetterFunctionCallback(HostInterfacePskGetter) { }

int SSLAccept(int)
{
    return -1;
}

int SSLConnect(int, const char *)
{
    return -1;
}

int SSLSend(int, const void *, std::size_t)
{
    return 0;
}

int SSLReceivePending(int, int *)
{
    return 0;
}

int SSLReceive(int, void *, std::size_t, std::int32_t)
{
    return 0;
}

int SSLClose(int)
{
    return -1;
}
