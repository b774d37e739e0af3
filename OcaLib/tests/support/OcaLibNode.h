#pragma once

#include "COcaLib.h"
#include "ScriptedServiceBrowser.h"

#include <QString>

#include <memory>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
}

// The shipping driver database beside the program, at access level 1; null with the reason.
std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> openShippingDriver(QString *why);

// The library instance as the remote library makes it, with the interface "OCA" and the
// scripted browser for the starts of the stack; new device ids counted from 1. Freed with its
// stack by the destructor, which also resets the test hooks.
class OcaLibNode
{
public:
    explicit OcaLibNode(quorvel::RemLib::RemoteDriver::CRemoteDriver *remote = nullptr,
                        const OcfHostInterfaceFactory *hostFactory = nullptr);
    ~OcaLibNode();
    OcaLibNode(const OcaLibNode &) = delete;
    OcaLibNode &operator=(const OcaLibNode &) = delete;

    // Opens "OCA" under the library mutex, as the remote library does.
    quorvel::RemLib::OcaLib::OcaInterfaceReturnCode open(QString *text = nullptr);
    void close(quorvel::RemLib::OcaLib::OcaCloseMode mode);
    // The browser reports the service (false without a running browse).
    bool report(const ScriptedService &service, bool added = true);
    // The object number of the named driver object of the device (0 when unknown).
    quorvel::RemLib::OcaLib::COcaObjectNumber objectOf(quorvel::RemLib::OcaLib::DeviceUniqueId id,
                                                       const QString &name, int channel,
                                                       int record = 0) const;

    ScriptedBrowserFactory factory;
    quorvel::RemLib::OcaLib::COcaLib *lib = nullptr;
    quorvel::RemLib::OcaLib::DeviceUniqueId lastId = 0;
};
