#pragma once

#include "IOcp1ServiceBrowser.h"
#include "Ocp1ConnectParameters.h"

#include <QtGlobal>

// A service browser that finds nothing: connecting by address needs no browsing, the connect
// thread only wants one to hand on.
class IdleBrowser : public IOcp1ServiceBrowser
{
public:
    ZeroConfStatusCode Browse(std::uint32_t, const std::string &, const std::string &, bool,
                              IOcp1ServiceBrowseReply &) override
    {
        return ZeroConfStatusCode(0);
    }
    bool ReconfirmService(const std::string &) override { return true; }
    void Terminate(bool) override { }
};

// The parameters of a plain connection to a port on 127.0.0.1.
inline Ocp1ConnectParameters loopbackParameters(quint16 port)
{
    return Ocp1ConnectParameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4, nullptr,
                                 OcaString(""), false, OcaString(""));
}
