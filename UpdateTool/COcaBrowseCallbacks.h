#pragma once

#include "IOcp1ServiceBrowser.h"

namespace quorvel::TovanUpdate {

// Reply sink of the browse for the insecure OCA service type: each reply becomes a service
// descriptor handed to the application by its queued signals (on the browser's thread).
class COcaInsecureBrowseCallback : public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply
{
public:
    void OnServiceBrowseReply(ZeroConfStatusCode status, bool added,
                              IOcp1Service *service) override;
    // The browse connects on its own thread: one that stopped is told on the application's.
    void OnServiceBrowseStopped(ZeroConfStatusCode status) override;
};

// The same for a secure browse, which the tool does not start: no TXT records are read.
class COcaSecureBrowseCallback : public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply
{
public:
    void OnServiceBrowseReply(ZeroConfStatusCode status, bool added,
                              IOcp1Service *service) override;
};

} // namespace quorvel::TovanUpdate
