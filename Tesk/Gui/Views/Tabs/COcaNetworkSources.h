#pragma once

// COcaNetworkSources: where the OCA network page reads what it shows: the DNS-SD daemon's
// version, the computer's network adapters that are up (IPv4, no loopback) and the services
// the daemon dropped while their amplifiers still answer. By default the system's own (the
// last from the interface's record); a host (or a test) may hand in others.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

struct COcaNetworkSources
{
    // (error code, version text to append to); error 0 when the daemon answered.
    using DaemonVersion = std::function<void(int &error, QString &version)>;
    // One entry per address: display name, interface name, address, network mask.
    using AdapterRows = std::function<QList<QStringList>()>;
    // The number of services of the interface (by record id) that the daemon dropped while
    // their amplifiers still answer; 0 for none.
    using ServicesDropped = std::function<int(const QString &interfaceId)>;

    // The system's daemon query and adapter list.
    static COcaNetworkSources system();

    DaemonVersion daemonVersion;
    AdapterRows adapterRows;
    ServicesDropped servicesDropped;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
