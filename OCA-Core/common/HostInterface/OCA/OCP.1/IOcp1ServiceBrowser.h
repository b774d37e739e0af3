#pragma once

#include "Ocp1HostInterfaceTypes.h"
#include "astrel_global.h"

#include <cstdint>
#include <string>

class IOcp1Service;

// Browses (and optionally resolves) DNS-SD services of one type.
class ASTREL_EXPORT IOcp1ServiceBrowser
{
public:
    // Called on the browser's thread; added false means gone. The service is null only
    // with a non-zero status and stays valid only during the call.
    class ASTREL_EXPORT IOcp1ServiceBrowseReply
    {
    public:
        virtual ~IOcp1ServiceBrowseReply() = default;
        virtual void OnServiceBrowseReply(ZeroConfStatusCode status, bool added,
                                          IOcp1Service *service) = 0;
        // Called on the browser's thread, after the failure answer, when the browse has
        // stopped for good: the daemon could not be reached, or the connection to it or the
        // browse failed later. Nothing is found or lost after it until the next Browse.
        virtual void OnServiceBrowseStopped(ZeroConfStatusCode status) { static_cast<void>(status); }
    };

    virtual ~IOcp1ServiceBrowser() = default;

    virtual ZeroConfStatusCode Browse(std::uint32_t interfaceIndex,
                                      const std::string &registrationType,
                                      const std::string &domain, bool resolve,
                                      IOcp1ServiceBrowseReply &reply) = 0;
    virtual bool ReconfirmService(const std::string &hostOrName) = 0;
    virtual void Terminate(bool notify) = 0;
};
